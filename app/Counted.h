// A count said with its noun, as the status bar and a screen reader say it.
#pragma once

#include <cstdint>
#include <string>

// "12 molécules", "1 molécule": singular for 0 and 1, as French has it.
std::string Counted(std::int64_t count, const std::string& one, const std::string& many);
