/*
 * Checks the RuntimeError factories against a table, building one error per row and comparing its
 * number and its whole message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/error.h"

using velorina::RuntimeError;

// Every kind of error carries its number, and its message starts with that
// number and says what went wrong.
TEST(RuntimeError, EachKindHasItsNumberAndSaysWhat) {
    const struct {
        // A callable lets factories with different arguments share one column, and each error is
        // built only when its row is reached.
        std::function<RuntimeError()> make;
        // Checked apart from the text, which can hold other numbers: missingResource(466) must
        // report 326, while 466 appears only in the message.
        int number;
        const char* message;
    } cases[] = {
        {[] { return RuntimeError::invalidCall("Interval"); }, 5, "Errore di esecuzione 5: chiamata non valida (Interval)"},
        {[] { return RuntimeError::overflow(); }, 6, "Errore di esecuzione 6: overflow"},
        {[] { return RuntimeError::missingResource(466); }, 326, "Errore di esecuzione 326: la risorsa 466 non esiste"},
        {[] { return RuntimeError::alreadyLoaded(); }, 360, "Errore di esecuzione 360: Oggetto già caricato"},
        {[] { return RuntimeError::invalidPropertyValue("Value"); }, 380,
         "Errore di esecuzione 380: valore di proprietà non valido (Value)"},
        {[] { return RuntimeError::invalidPicture("luna"); }, 481, "Errore di esecuzione 481: Immagine non valida: luna"},
        {[] { return RuntimeError::cannotShow("Form1", 79200, 57300, 32767); }, 7,
         "Errore di esecuzione 7: impossibile mostrare la finestra \"Form1\": a questa scala misura 79200 × 57300 "
         "pixel, e una finestra ne ha al più 32767 per lato"},
    };
    for (const auto& c : cases) {
        const RuntimeError e = c.make();
        // EXPECT rather than ASSERT, so a row that fails does not hide the rows after it.
        EXPECT_EQ(e.number(), c.number);
        // The std::string makes this compare characters; two plain char pointers would be compared
        // by address.
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}
