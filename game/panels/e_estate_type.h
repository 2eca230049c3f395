#pragma once
// The three estate items of the estate panel's rows.
#include <cstdint>

enum class E_EstateType : int32_t { House = 0, Car = 1, Clothes = 2 };
