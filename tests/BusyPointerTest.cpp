// The busy pointer over the work whose time grows with the skeleton: shown
// for a large one, not for a small one, and always taken down again.
#include "Skeletons.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <cstdio>
#include <functional>

namespace {

// A chain of this many bonds, on one carbon more.
struct BusyCase {
    long long bonds;
    long long shown;  // times each action puts the pointer up
};

class BusyPointerTest : public WindowTest, public testing::WithParamInterface<BusyCase> {};

long long TimesShownBy(const std::function<void()>& action)
{
    const long long before = WaitCursor::TimesShown();
    action();
    return WaitCursor::TimesShown() - before;
}

TEST_P(BusyPointerTest, ShowsWhileLoadingSearchingAndLayingOutALargeSkeleton)
{
    const long long bonds = GetParam().bonds;
    const auto count = TimesShownBy;
    const std::string text = BondText(ChainBonds(static_cast<int>(bonds)));
    EXPECT_EQ(count([&] { LoadManual(text, std::to_string(bonds + 1), std::to_string(bonds)); }), GetParam().shown) << "Load Data";
    EXPECT_EQ(count([&] { form->ButtonCalcule->Click(); }), GetParam().shown) << "Calcule";
    EXPECT_EQ(count([&] { form->CBAfficheDessin->SetChecked(true); }), GetParam().shown) << "Dessine";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Boxes().empty());
}

// The bond text comes through the clipboard as a user pastes it, one bond a
// line, and goes back to it from the bond memo and from the log.
TEST_P(BusyPointerTest, ShowsWhilePastingAndCopyingAsManyLines)
{
    const long long bonds = GetParam().bonds;
    const std::string text = BondText(ChainBonds(static_cast<int>(bonds)));
    QApplication::clipboard()->setText(QString::fromStdString(text));
    QWidget* memo = form->MemoDataIn->Widget();
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(TimesShownBy([&] { QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier); }), GetParam().shown) << "paste";
    EXPECT_EQ(form->MemoDataIn->Lines()->Count(), bonds);
    QApplication::clipboard()->clear();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(TimesShownBy([&] { QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier); }), GetParam().shown) << "copy";
    EXPECT_EQ(QApplication::clipboard()->text().size(), static_cast<qsizetype>(text.size()));

    form->MemoOut->Lines()->SetText(text);
    QWidget* log = form->MemoOut->Widget();
    log->setFocus();
    QTest::keyClick(log, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(TimesShownBy([&] { QTest::keyClick(log, Qt::Key_C, Qt::ControlModifier); }), GetParam().shown) << "copy of the log";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Boxes().empty());
}

// A few long lines count by their bytes: the log of a chain is a line of
// all its pairs.
TEST_F(WindowTest, ShowsWhilePastingAndCopyingAsManyBytesInOneLine)
{
    struct Row {
        long long bytes;
        long long shown;
    };
    for (const Row row : {Row{TMemo::kBusyPointerBytes / 2, 0}, Row{TMemo::kBusyPointerBytes, 1}}) {
        std::string line;
        while (static_cast<long long>(line.size()) < row.bytes)
            line += "12-13  ";
        line.resize(static_cast<std::size_t>(row.bytes));
        QApplication::clipboard()->setText(QString::fromStdString(line));
        QWidget* memo = form->MemoDataIn->Widget();
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(TimesShownBy([&] { QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier); }), row.shown)
            << row.bytes << " bytes, paste";
        form->MemoOut->Lines()->SetText(line);
        QWidget* log = form->MemoOut->Widget();
        log->setFocus();
        QTest::keyClick(log, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(TimesShownBy([&] { QTest::keyClick(log, Qt::Key_C, Qt::ControlModifier); }), row.shown)
            << row.bytes << " bytes, copy of the log";
        EXPECT_EQ(QApplication::clipboard()->text().size(), static_cast<qsizetype>(row.bytes));
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Writing a molecule file takes the chemistry engine seconds at 10^5
// carbons, as reading one does: the pointer shows at any size, as for a read.
TEST_F(WindowTest, SavingAMoleculeShowsTheBusyPointer)
{
    LoadManual("1 2\n2 3\n", "3", "2");
    const std::string file = testing::TempDir() + "busy-pointer.mol";
    EXPECT_EQ(TimesShownBy([&] { EXPECT_EQ(form->SaveMolecule(file), ""); }), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    std::remove(file.c_str());
}

INSTANTIATE_TEST_SUITE_P(Sizes, BusyPointerTest,
                         testing::Values(BusyCase{10, 0}, BusyCase{TCarboneForm::kBusyPointerBonds - 2, 0},
                                         BusyCase{TCarboneForm::kBusyPointerBonds, 1}));

}  // namespace
