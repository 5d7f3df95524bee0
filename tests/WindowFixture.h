// A fresh pair of windows per test, shown as at start, with message boxes recorded.
#pragma once

#include "app/Carbone.h"
#include "layout/FormDessin.h"
#include "platform/system/SysUtils.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        recorder_ = std::make_unique<MessageBoxRecorder>();
        Application->MainForm = nullptr;
        Application->CreateForm(CarboneForm);
        Application->CreateForm(FormDessin);
        Application->ShowMainForm();
        form = CarboneForm;
    }
    void TearDown() override
    {
        delete FormDessin;
        delete CarboneForm;
        FormDessin = nullptr;
        CarboneForm = nullptr;
        recorder_.reset();
    }

    const std::vector<MessageBoxRecord>& Boxes() const { return recorder_->Boxes(); }
    void ClearBoxes() { recorder_->Clear(); }

    // The log lines after the greeting.
    std::vector<std::string> LogAfterGreeting() const
    {
        std::vector<std::string> lines;
        TStrings* log = form->MemoOut->Lines();
        for (int i = 1; i < log->Count(); ++i)
            lines.push_back(log->Strings(i));
        return lines;
    }

    // Whether the first panel of the status bar comes to read `expected`: the
    // hint follows the mouse through queued events, so they are run meanwhile.
    testing::AssertionResult HintComesToRead(const std::string& expected) const
    {
        const auto hint = [this] { return form->StatusBar1->Panels(0).Text; };
        if (QTest::qWaitFor([&] { return hint() == expected; }))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the hint still reads \"" << hint() << "\", not \"" << expected << "\"";
    }

    // Types a molecule on the "Manual input" page and presses its "Load Data".
    void LoadManual(const std::string& text, const std::string& carbons, const std::string& bonds)
    {
        form->MemoDataIn->Lines()->SetText(text);
        form->EditNc->SetText(carbons);
        form->EditNl->SetText(bonds);
        form->ButtonLoadData->Click();
    }

    TCarboneForm* form = nullptr;

private:
    std::unique_ptr<MessageBoxRecorder> recorder_;
};

// Checks that a call throws exactly the given exception type with the given
// message, telling "threw another type" and "threw nothing" apart.
template <class Expected, class Call>
testing::AssertionResult ThrowsWith(Call&& call, const std::string& message)
{
    try {
        call();
    } catch (const Expected& e) {
        if (typeid(e) != typeid(Expected))
            return testing::AssertionFailure() << "threw a descendant: " << typeid(e).name();
        if (e.Message() != message)
            return testing::AssertionFailure() << "message was \"" << e.Message() << "\"";
        return testing::AssertionSuccess();
    } catch (...) {
        return testing::AssertionFailure() << "threw another type";
    }
    return testing::AssertionFailure() << "threw nothing";
}
