#pragma once
// The kinds of random event; the value is also the row of the event table and the dialog's picture.
#include <cstdint>

enum class E_RandomEventType : int32_t { Deinsectization = 0, Fertilization, DiveBird, SellRice };
