#pragma once
// Marks one function of the exported C interface; everything else stays hidden.
#define BROV_EXPORT extern "C" __attribute__((visibility("default")))
