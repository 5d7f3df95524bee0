// Conversions and exceptions, after the class library's SysUtils.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class Exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    virtual ~Exception() = default;
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

class EListError : public Exception {
public:
    using Exception::Exception;
};

class EOutOfMemory : public Exception {
public:
    EOutOfMemory() : Exception("Mémoire insuffisante") {}
};

// Accepts optional leading spaces, then either an optional sign and decimal
// digits within the 32-bit signed range, or a hexadecimal number after "$" or
// "0x" (up to 32 bits, read as two's complement). Nothing may follow.
// Raises EConvertError "'<text>' n'est pas une valeur entière correcte".
std::int32_t StrToInt(const std::string& text);

// Decimal text of a number: a minus sign for a negative one, nothing else.
std::string IntToStr(long long value);

// The name of a file without its folder.
std::string ExtractFileName(const std::string& path);
