/*
 * Builds the platform's runtime errors: each factory pairs a number from the table with an Italian
 * message, and the constructor joins both into the text that what() returns. The factories only
 * return the error; throwing it is left to the caller.
 */
#include "error.h"

namespace velorina {

namespace {

// The numbers by which the error kinds are known, as the message shows them.
enum Number : int {
    kInvalidCall = 5,
    kOverflow = 6,
    kCannotShow = 7,
    kMissingResource = 326,
    kAlreadyLoaded = 360,
    kInvalidPropertyValue = 380,
    kInvalidPicture = 481,
};

}  // namespace

// An overflow reads "Errore di esecuzione 6: overflow". Some messages hold characters such as à
// and ×, so this source must stay UTF-8: reportFatal decodes what() as UTF-8.
RuntimeError::RuntimeError(int number, const std::string& message)
    : std::runtime_error("Errore di esecuzione " + std::to_string(number) + ": " + message), number_(number) {}

RuntimeError RuntimeError::invalidCall(const std::string& what) {
    return RuntimeError(kInvalidCall, "chiamata non valida (" + what + ")");
}

RuntimeError RuntimeError::overflow() { return RuntimeError(kOverflow, "overflow"); }

RuntimeError RuntimeError::missingResource(long long id) {
    return RuntimeError(kMissingResource, "la risorsa " + std::to_string(id) + " non esiste");
}

RuntimeError RuntimeError::alreadyLoaded() { return RuntimeError(kAlreadyLoaded, "Oggetto già caricato"); }

RuntimeError RuntimeError::invalidPropertyValue(std::string_view property) {
    return RuntimeError(kInvalidPropertyValue, "valore di proprietà non valido (" + std::string(property) + ")");
}

RuntimeError RuntimeError::invalidPicture(std::string_view name) {
    return RuntimeError(kInvalidPicture, "Immagine non valida: " + std::string(name));
}

}  // namespace velorina

namespace velorina {

// The casts drop the fraction, so a width of 40000.8 is shown as 40000; std::to_string on the
// double itself would print six decimals.
RuntimeError RuntimeError::cannotShow(const std::string& window, double width, double height, int largest) {
    return RuntimeError(kCannotShow, "impossibile mostrare la finestra \"" + window + "\": a questa scala misura " +
                                         std::to_string(static_cast<long long>(width)) + " × " +
                                         std::to_string(static_cast<long long>(height)) +
                                         " pixel, e una finestra ne ha al più " + std::to_string(largest) + " per lato");
}

}  // namespace velorina
