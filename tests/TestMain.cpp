// Runs the GoogleTest suite inside one headless application.
#include "platform/forms/Forms.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    TApplication application;
    Application->Initialize(argc, argv, true);
    Application->Title = "verzaneur";
    return RUN_ALL_TESTS();
}
