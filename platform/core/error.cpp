/*
 * Builds the platform's errors, each factory pairing a fixed number with its Italian message. The
 * constructor is private, so a new kind of error needs a factory here.
 */
#include "error.h"

namespace velorina {

// The number goes into the text as well as the field: overflow reads "Errore di esecuzione 6:
// overflow".
RuntimeError::RuntimeError(int number, const std::string& message)
    : std::runtime_error("Errore di esecuzione " + std::to_string(number) + ": " + message), number_(number) {}

RuntimeError RuntimeError::invalidCall(const std::string& what) {
    return RuntimeError(5, "chiamata non valida (" + what + ")");
}

RuntimeError RuntimeError::overflow() { return RuntimeError(6, "overflow"); }

RuntimeError RuntimeError::missingResource(long long id) {
    return RuntimeError(326, "la risorsa " + std::to_string(id) + " non esiste");
}

RuntimeError RuntimeError::alreadyLoaded() { return RuntimeError(360, "Oggetto già caricato"); }

RuntimeError RuntimeError::invalidPropertyValue(std::string_view property) {
    return RuntimeError(380, "valore di proprietà non valido (" + std::string(property) + ")");
}

RuntimeError RuntimeError::invalidPicture(std::string_view name) {
    return RuntimeError(481, "Immagine non valida: " + std::string(name));
}

}  // namespace velorina
