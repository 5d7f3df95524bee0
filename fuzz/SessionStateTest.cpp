// The session fuzzer's way back to the start state: each change an input can
// make shows in the fingerprint and the description, and the reset undoes it.
#include "app/Carbone.h"
#include "fuzz/SessionState.h"
#include "layout/FormDessin.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Change {
    const char* name;
    std::function<void(TCarboneForm&)> make;
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

const Change kChanges[] = {
    {"CountTyped", [](TCarboneForm& form) { form.EditNc->SetText("12"); }},
    {"BondAppended", [](TCarboneForm& form) { form.MemoDataIn->Lines()->Append("11 12"); }},
    {"LogLineAdded", [](TCarboneForm& form) { form.MemoOut->Lines()->Append("x"); }},
    {"SelectedExampleCleared", [](TCarboneForm& form) { form.MemoSelectedData->Lines()->Clear(); }},
    {"RadicalTyped", [](TCarboneForm& form) { form.Editrc->SetText("3"); }},
    {"OtherPageShown", [](TCarboneForm& form) { form.PageControl->SetActivePage(form.TabSheetSelectedinput); }},
    {"FifteenCarbonsChosen", [](TCarboneForm& form) { form.RD15->Click(); }},
    {"DataLoaded", [](TCarboneForm& form) { form.ButtonLoadData->Click(); }},
    {"NameRead",
     [](TCarboneForm& form) {
         form.EditName->SetText("butane");
         form.ButtonLoadName->Click();
     }},
    {"NameShown",
     [](TCarboneForm& form) {
         form.ButtonLoadData->Click();
         form.PageControl->SetActivePage(form.TabSheetNom);
     }},
    {"BranchesListed",
     [](TCarboneForm& form) {
         form.ButtonLoadData->Click();
         form.ButtonCalcule->Click();
     }},
    {"DrawingShown",
     [](TCarboneForm& form) {
         form.ButtonLoadData->Click();
         form.CBAfficheDessin->Click();
     }},
    {"DepthLeft", [](TCarboneForm& form) { form.Depth = 3; }},
    {"LineTextLeft", [](TCarboneForm& form) { form.LineText = "1 2"; }},
};

class SessionStateTest : public testing::TestWithParam<Change> {
protected:
    static void SetUpTestSuite()
    {
        boxes_ = new MessageBoxRecorder;
        Application->MainForm = nullptr;
        Application->CreateForm(CarboneForm);
        Application->CreateForm(FormDessin);
        Application->ShowMainForm();
        Application->ProcessMessages();
        start_ = new std::vector<std::string>(DescribeSession(*CarboneForm));
        startFingerprint_ = SessionFingerprint(*CarboneForm);
    }
    static void TearDownTestSuite()
    {
        delete FormDessin;
        delete CarboneForm;
        FormDessin = nullptr;
        CarboneForm = nullptr;
        delete start_;
        delete boxes_;
    }

    static inline MessageBoxRecorder* boxes_ = nullptr;
    static inline std::vector<std::string>* start_ = nullptr;
    static inline std::uint64_t startFingerprint_ = 0;
};

// The change stands for a reset that forgot it: the check must see it, both
// in the fingerprint and in the lines; the real reset must then undo it.
TEST_P(SessionStateTest, AChangeLeftBehindIsSeenAndTheResetUndoesIt)
{
    TCarboneForm& form = *CarboneForm;
    ResetToStart(form);
    ASSERT_EQ(SessionFingerprint(form), startFingerprint_);

    GetParam().make(form);
    Application->ProcessMessages();
    EXPECT_NE(SessionFingerprint(form), startFingerprint_);
    EXPECT_NE(DescribeSession(form), *start_);

    ResetToStart(form);
    EXPECT_EQ(DescribeSession(form), *start_);
    EXPECT_EQ(SessionFingerprint(form), startFingerprint_);
}

INSTANTIATE_TEST_SUITE_P(Changes, SessionStateTest, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<Change>& row) { return std::string(row.param.name); });

}  // namespace
