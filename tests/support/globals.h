// Fresh request globals for a test: a fixture that holds a TFreshGlobals
// member starts from the globals a new process has and leaves them so.
#pragma once

#include "calc/globals.h"

struct TFreshGlobals {
    TFreshGlobals() { ResetGlobals(); }
    ~TFreshGlobals() { ResetGlobals(); }
    TFreshGlobals(const TFreshGlobals&) = delete;
    TFreshGlobals& operator=(const TFreshGlobals&) = delete;
};
