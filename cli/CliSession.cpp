// The headless session of verzaneur-cli.
#include "cli/CliSession.h"
#include "app/Carbone.h"
#include "layout/FormDessin.h"
#include "molecule/BondText.h"
#include "platform/forms/Dialogs.h"
#include "platform/system/Background.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

DefaultCounts CountCompletePairs(std::string_view bondText)
{
    // One pass over the text: the largest number of the complete pairs and
    // their number, with no pair kept.
    long long pairs = 0;
    std::int32_t largest = 0;
    ReadBondPairs(bondText, [&](std::int32_t a, std::int32_t b) {
        largest = pairs == 0 ? std::max(a, b) : std::max({largest, a, b});
        ++pairs;
    });
    return DefaultCounts{IntToStr(largest), IntToStr(pairs)};
}

namespace {

void WriteLine(std::FILE* out, std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
}

void WriteAtoms(const TCarboneForm& form, std::FILE* out)
{
    WriteLine(out, "atoms:");
    if (!form.Atoms)
        return;
    for (TListIndex i = 0; i < form.Atoms->Count() && !std::ferror(out); ++i) {
        const Atom& a = *(*form.Atoms)[i];
        WriteLine(out, IntToStr(i) + " " + IntToStr(a.x) + " " + IntToStr(a.y) + " " + IntToStr(a.right) + " " +
                           IntToStr(a.left) + " " + IntToStr(a.up) + " " + IntToStr(a.down));
    }
}

void WriteTree(TCarboneForm& form, std::FILE* out)
{
    WriteLine(out, "tree:");
    for (const TTreeNode* node : form.TreeView->Items()->PreOrder()) {
        if (std::ferror(out))
            return;
        WriteLine(out, std::string(static_cast<std::size_t>(node->Level()) * 2, ' ') + node->Text());
    }
}

// The log's lines, written out as the window writes them rather than kept:
// what the session prints of the log is every line after the greeting, in
// order, and nothing reads them back. A closed output (a pipe whose reader
// went away) takes no more, quietly, and the session goes on.
class LogWrittenOut : public TStrings {
public:
    explicit LogWrittenOut(std::FILE* out) : out_(out) {}
    int Count() const override { return count_; }
    std::string Strings(int index) const override { RaiseListIndexError(index); }
    void Append(const std::string& line) override
    {
        ++count_;
        if (std::ferror(out_))
            return;
        fwrite_unlocked(line.data(), 1, line.size(), out_);
        putc_unlocked('\n', out_);
    }
    void Clear() override {}

private:
    std::FILE* out_;
    int count_ = 0;
};

// Hands the log's lines to the output for as long as it lives.
class LogTapScope {
public:
    LogTapScope(TCarboneForm& form, TStrings* tap) : form_(form) { form_.LogTap = tap; }
    ~LogTapScope() { form_.LogTap = nullptr; }
    LogTapScope(const LogTapScope&) = delete;
    LogTapScope& operator=(const LogTapScope&) = delete;

private:
    TCarboneForm& form_;
};

void WriteBoxes(const MessageBoxRecorder& boxes, std::FILE* err)
{
    for (const MessageBoxRecord& box : boxes.Boxes())
        std::fprintf(err, "%s: %s\n", box.Caption.c_str(), box.Text.c_str());
}

// --name: the load's boxes, or the name alone on standard output (and its
// reasons with --explain), or why it has none on standard error.
int PrintName(TCarboneForm& form, const CliOptions& options, const MessageBoxRecorder& boxes, std::FILE* out,
              std::FILE* err)
{
    if (!boxes.Boxes().empty()) {
        WriteBoxes(boxes, err);
        return 1;
    }
    int status = 1;
    DispatchEvent([&](TObject*) {
        const SkeletonName name = form.NameOfLoadedSkeleton();
        const NameText& text = options.english ? name.english : name.french;
        if (!name.named) {
            for (const std::string& reason : text.reasons)
                WriteLine(err, "verzaneur-cli: " + reason);
            return;
        }
        WriteLine(out, text.name);
        if (options.explain) {
            for (const std::string& reason : text.reasons)
                WriteLine(out, reason);
            for (const std::string& remark : text.remarks)
                WriteLine(out, remark);
        }
        status = 0;
    }, nullptr);
    if (!boxes.Boxes().empty()) {  // the naming itself ran out of memory
        WriteBoxes(boxes, err);
        return 1;
    }
    return status;
}

}  // namespace

int RunCliSession(const CliOptions& options, std::string bondText, std::FILE* out, std::FILE* err)
{
    MessageBoxRecorder boxes;
    // No one is there to choose among the molecules of a file: the first,
    // unless --record says otherwise.
    NumberQueryAnswer firstMolecule(std::int64_t{1});
    // Every step is one action of a user at the window: what goes wrong in
    // it (memory running out while the text is typed, or while the log is
    // read back) is shown as the window shows it, and the session goes on.
    auto act = [](const std::function<void()>& step) { DispatchEvent([&step](TObject*) { step(); }, nullptr); };
    act([] { Application->ShowMainForm(); });
    TCarboneForm& form = *CarboneForm;
    // Every log line after the greeting goes to the output as it is
    // written, except under --name, which prints the name alone.
    LogWrittenOut logOut(out);
    std::optional<LogTapScope> tap;
    if (!options.name)
        tap.emplace(form, &logOut);
    form.KeepBranches = false;

    if (options.example) {
        act([&] {
            form.PageControl->SetActivePage(form.TabSheetSelectedinput);
            if (*options.example == 15)
                form.RD15->Click();
        });
        form.ButtonLoadSelectedData->Click();
    } else if (options.smiles || options.molecule) {
        // The window would ask which molecule of a file of several: here
        // it is --record's, or the first.
        bool opened = false;
        act([&] {
            opened = options.smiles ? form.OpenMoleculeContent(*options.smiles, chem::Format::Smiles, std::nullopt, "SMILES")
                                    : form.OpenMoleculeFile(*options.molecule, options.record.value_or(1));
        });
        if (!opened) {
            WriteBoxes(boxes, err);
            return 1;
        }
        WriteLine(err, "verzaneur-cli: " + form.StatusBar1->Panels(0).Text);
        form.ButtonLoadData->Click();
    } else {
        act([&] {
            form.PageControl->SetActivePage(form.TabSheetManualinput);
            const DefaultCounts counts =
                options.carbons && options.bonds ? DefaultCounts{} : CountCompletePairs(bondText);
            form.MemoDataIn->Lines()->SetText(bondText);
            std::string().swap(bondText);  // the memo holds the text now
            form.EditNc->SetText(options.carbons ? *options.carbons : counts.carbons);
            form.EditNl->SetText(options.bonds ? *options.bonds : counts.bonds);
        });
        form.ButtonLoadData->Click();
    }

    if (options.name)
        return PrintName(form, options, boxes, out, err);

    if (options.search) {
        if (options.radical)
            act([&] { form.Editrc->SetText(*options.radical); });
        form.ButtonCalcule->Click();
    }

    if (options.draw && !form.CBAfficheDessin->Checked())
        form.CBAfficheDessin->Click();
    act([] { Application->ProcessMessages(); });

    if (options.draw)
        act([&] {
            WriteAtoms(form, out);
            WriteTree(form, out);
        });

    int status = 0;
    auto cannotWrite = [&](const std::string& file) {
        std::fprintf(err, "verzaneur-cli: cannot write %s\n", file.c_str());
        status = 2;
    };
    if (options.png && !FormDessin->SaveClientImage(*options.png, options.scale))
        cannotWrite(*options.png);
    if (options.svg && !FormDessin->SaveClientSvg(*options.svg))
        cannotWrite(*options.svg);
    if (options.saveMolecule) {
        // A skeleton no hydrocarbon has is the window's box; a file that
        // cannot be written, the pictures' status.
        bool notWritten = false;
        act([&] {
            const std::string error = form.SaveMolecule(*options.saveMolecule, &notWritten);
            if (!error.empty() && !notWritten)
                Application->MessageBox(error, "Enregistrer la molécule", MB_ICONERROR);
        });
        if (notWritten)
            cannotWrite(*options.saveMolecule);
    }
    if (options.formulaSvg || options.formulaPng) {
        act([] { FormDessin->ShowFormula(true); });
        WaitForBackgroundWork();
        act([] { Application->ProcessMessages(); });
        if (options.formulaSvg && !FormDessin->SaveClientSvg(*options.formulaSvg))
            cannotWrite(*options.formulaSvg);
        if (options.formulaPng && !FormDessin->SaveClientImage(*options.formulaPng, options.scale))
            cannotWrite(*options.formulaPng);
    }
    WriteBoxes(boxes, err);
    if (status == 0 && !boxes.Boxes().empty())
        status = 1;
    return status;
}
