// The busy pointer over the work whose time grows with the skeleton: shown
// for a large one, not for a small one, and always taken down again.
#include "Skeletons.h"
#include "WindowFixture.h"

#include <QApplication>

namespace {

// A chain of this many bonds, on one carbon more.
struct BusyCase {
    long long bonds;
    long long shown;  // times each action puts the pointer up
};

class BusyPointerTest : public WindowTest, public testing::WithParamInterface<BusyCase> {};

TEST_P(BusyPointerTest, ShowsWhileLoadingSearchingAndLayingOutALargeSkeleton)
{
    const long long bonds = GetParam().bonds;
    const auto count = [](auto&& action) {
        const long long before = WaitCursor::TimesShown();
        action();
        return WaitCursor::TimesShown() - before;
    };
    const std::string text = BondText(ChainBonds(static_cast<int>(bonds)));
    EXPECT_EQ(count([&] { LoadManual(text, std::to_string(bonds + 1), std::to_string(bonds)); }), GetParam().shown) << "Load Data";
    EXPECT_EQ(count([&] { form->ButtonCalcule->Click(); }), GetParam().shown) << "Calcule";
    EXPECT_EQ(count([&] { form->CBAfficheDessin->SetChecked(true); }), GetParam().shown) << "Dessine";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, BusyPointerTest,
                         testing::Values(BusyCase{10, 0}, BusyCase{TCarboneForm::kBusyPointerBonds - 2, 0},
                                         BusyCase{TCarboneForm::kBusyPointerBonds, 1}));

}  // namespace
