/*
 * The program's display title and its version, as compile-time constants.
 */
#pragma once

constexpr const char* SK_TITLE = "Sorvu Kelm";
constexpr const char* SK_VERSION = "1.0.0";
