#include "app/Counted.h"
#include "platform/system/SysUtils.h"

std::string Counted(std::int64_t count, const std::string& one, const std::string& many)
{
    return IntToStr(static_cast<long long>(count)) + " " + (count > 1 ? many : one);
}
