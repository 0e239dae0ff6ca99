// The bit patterns of host doubles and singles, for tests of the guest's
// software floating point.
#pragma once

#include <cstring>

#include "runtime/cpu/types.h"

inline u64 bits_of(double x) {
    u64 b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}
inline u32 bits_of(float x) {
    u32 b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}
inline double double_of(u64 b) {
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}
