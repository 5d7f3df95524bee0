// Table tests run a test a row, each named after its row, so that one row
// runs alone (--gtest_filter='*/manual_page') and a failing row stops no
// other. A row type has a `name` and a PrintTo that prints it, for the
// failure message:
//   INSTANTIATE_TEST_SUITE_P(Rows, SomeTest, testing::ValuesIn(kRows), RowName<Row>);
#pragma once

#include <gtest/gtest.h>

#include <string>

// The row's name as GoogleTest takes a test name: every character other than
// a letter or a digit ('-' of the tables' names, '\'', '^') becomes '_'.
template <class Row>
std::string RowName(const testing::TestParamInfo<Row>& info)
{
    std::string name = info.param.name;
    for (char& c : name)
        if (!(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9'))
            c = '_';
    return name;
}
