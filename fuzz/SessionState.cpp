// Bringing the session back to its start state, and describing it.
#include "fuzz/SessionState.h"

#include "app/Carbone.h"
#include "app/Examples.h"
#include "platform/system/Background.h"
#include "layout/FormDessin.h"

#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace {

bool SameLines(const TStrings& lines, std::span<const std::string> wanted)
{
    bool same = lines.Count() == static_cast<int>(wanted.size());
    for (int i = 0; same && i < lines.Count(); ++i)
        same = lines.Strings(i) == wanted[static_cast<std::size_t>(i)];
    return same;
}

std::vector<std::string> LinesOf(std::span<const char* const> lines) { return {lines.begin(), lines.end()}; }

std::vector<std::string> LinesOf(const TStrings& lines)
{
    std::vector<std::string> copy;
    for (int i = 0; i < lines.Count(); ++i)
        copy.push_back(lines.Strings(i));
    return copy;
}

// Setting a memo's lines or an edit's text costs more than reading them, and
// has the control repainted even when nothing changes.
void SetLines(TStrings& lines, const std::vector<std::string>& wanted)
{
    if (SameLines(lines, wanted))
        return;
    // One change for the memo to take, not one a line.
    lines.BeginUpdate();
    lines.Clear();
    for (const std::string& line : wanted)
        lines.Append(line);
    lines.EndUpdate();
}

void SetText(TEdit& edit, const std::string& text)
{
    if (edit.Text() != text)
        edit.SetText(text);
}

// What the first show puts in the log, the "Selected Input" page and the
// radical, taken once from the show itself.
struct Shown {
    std::vector<std::string> log;
    std::vector<std::string> selected;
    std::string carbons;
    std::string bonds;
    std::string radical;

    explicit Shown(TCarboneForm& form)
        : log(LinesOf(*form.MemoOut->Lines())),
          selected(LinesOf(*form.MemoSelectedData->Lines())),
          carbons(form.EditSNc->Text()),
          bonds(form.EditSNl->Text()),
          radical(form.Editrc->Text())
    {
    }
    bool Same(TCarboneForm& form) const
    {
        return SameLines(*form.MemoOut->Lines(), log) && SameLines(*form.MemoSelectedData->Lines(), selected) &&
               form.EditSNc->Text() == carbons && form.EditSNl->Text() == bonds && form.Editrc->Text() == radical;
    }
};

}  // namespace

void ResetToStart(TCarboneForm& form)
{
    // Unticking runs the switch, which hides the tree view, the splitter and
    // the drawing window as the user's untick does.
    form.CBAfficheDessin->SetChecked(false);
    if (form.TreeView->Items()->Count() > 0)
        form.TreeView->Items()->Clear();

    form.DropDrawing();
    WaitForBackgroundWork();  // a name on its way would land after the reset
    form.ForgetLoadedSkeleton();
    form.Bonds.reset();
    form.Path.reset();
    form.Branches.reset();
    form.Atoms.reset();
    form.Extended = 0;
    form.Counter = 0;
    form.Radical = 0;
    form.Depth = 0;
    form.Nc = 0;
    form.Nl = 0;
    form.LineText.clear();

    static const std::vector<std::string> example = LinesOf(kExample11.lines);
    SetText(*form.EditName, "");
    SetText(*form.EditNNc, "");
    SetText(*form.EditNNl, "");
    SetLines(*form.MemoNameData->Lines(), {});
    SetText(*form.EditNc, kExample11.carbons);
    SetText(*form.EditNl, kExample11.bonds);
    SetLines(*form.MemoDataIn->Lines(), example);
    form.RD11->SetChecked(true);
    form.PageControl->SetActivePage(form.TabSheetManualinput);
    // The greeting, the selected example and its radical, as the first show;
    // the show runs again only when an input changed one of them.
    static std::optional<Shown> shown;
    if (shown && shown->Same(form))
        return;
    form.FormShow(nullptr);
    // Every show writes the same, so what it wrote is read once; a show that
    // wrote otherwise would fail the start-state check.
    if (!shown)
        shown.emplace(form);
}

namespace {

// Takes the description piece by piece and hashes it as it comes (64-bit
// FNV-1a, a newline after each line); with a list given, it also keeps the
// lines, for a message that names the first one that differs. Hashing the
// pieces spares building a few hundred strings for every input.
class Description {
public:
    explicit Description(std::vector<std::string>* lines = nullptr) : lines_(lines) {}

    Description& operator<<(std::string_view text)
    {
        for (const char c : text)
            Mix(static_cast<unsigned char>(c));
        if (lines_)
            line_ += text;
        return *this;
    }
    template <std::integral Number>
    Description& operator<<(Number number)
    {
        std::array<char, 24> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
        return *this << std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data()));
    }
    void EndLine()
    {
        Mix('\n');
        if (lines_)
            lines_->push_back(std::exchange(line_, {}));
    }
    std::uint64_t Fingerprint() const { return hash_; }

private:
    void Mix(unsigned char byte) { hash_ = (hash_ ^ byte) * 1099511628211u; }

    std::vector<std::string>* lines_;
    std::string line_;
    std::uint64_t hash_ = 14695981039346656037u;
};

// A hidden aligned control is placed again when it shows, and a page and
// what it holds are laid out when the page is first shown, so where they
// were left is not part of the state.
void Geometry(Description& out, const TControl& control, bool placed)
{
    if (placed && (control.Visible() || control.Align() == TAlign::alNone))
        out << " at " << control.Left() << "," << control.Top() << " size " << control.Width() << "x"
            << control.Height();
    out << (control.Visible() ? " visible" : " hidden");
}

void DescribeLines(Description& out, std::string_view name, const TStrings& lines)
{
    out << name << " lines " << lines.Count();
    out.EndLine();
    for (int i = 0; i < lines.Count(); ++i) {
        out << name << " [" << i << "] " << lines.Strings(i);
        out.EndLine();
    }
}

// What a description reads of a control besides its geometry, by its class.
struct Kind {
    enum Shows { kCheckBox, kRadioButton, kButton, kEdit, kPages, kPage, kNothingMore } shows = kNothingMore;
    bool memo = false;
    bool tree = false;
    bool container = false;
};

// Found with casts once for each class and kept: a cast that fails compares
// class names as strings, which cost more than all the rest of the
// description, and the fuzzer took the names it saw compared for words worth
// putting into its inputs. A class's type information is one object in the
// program, so its address names the class.
Kind KindOf(TControl& control)
{
    static std::vector<std::pair<const std::type_info*, Kind>> known;
    const std::type_info* type = &typeid(control);
    for (const auto& [knownType, kind] : known)
        if (knownType == type)
            return kind;
    Kind kind;
    if (dynamic_cast<TCheckBox*>(&control))
        kind.shows = Kind::kCheckBox;
    else if (dynamic_cast<TRadioButton*>(&control))
        kind.shows = Kind::kRadioButton;
    else if (dynamic_cast<TButtonControl*>(&control))
        kind.shows = Kind::kButton;
    else if (dynamic_cast<TEdit*>(&control))
        kind.shows = Kind::kEdit;
    else if (dynamic_cast<TPageControl*>(&control))
        kind.shows = Kind::kPages;
    else if (dynamic_cast<TTabSheet*>(&control))
        kind.shows = Kind::kPage;
    kind.memo = dynamic_cast<TMemo*>(&control) != nullptr;
    kind.tree = dynamic_cast<TTreeView*>(&control) != nullptr;
    kind.container = dynamic_cast<TWinControl*>(&control) != nullptr;
    known.emplace_back(type, kind);
    return kind;
}

// What a control shows beyond its geometry, by kind.
void DescribeControl(Description& out, std::string_view name, TControl& control, const Kind& kind, bool placed)
{
    out << name;
    Geometry(out, control, placed);
    switch (kind.shows) {
    case Kind::kCheckBox: {
        auto& box = static_cast<TCheckBox&>(control);
        out << " check box '" << box.Caption() << "'" << (box.Checked() ? " checked" : "");
        break;
    }
    case Kind::kRadioButton: {
        auto& radio = static_cast<TRadioButton&>(control);
        out << " radio '" << radio.Caption() << "'" << (radio.Checked() ? " checked" : "");
        break;
    }
    case Kind::kButton:
        out << " button '" << static_cast<TButtonControl&>(control).Caption() << "'";
        break;
    case Kind::kEdit: {
        auto& edit = static_cast<TEdit&>(control);
        out << " edit '" << edit.Text() << "'" << (edit.ReadOnly() ? " read-only" : "");
        break;
    }
    case Kind::kPages:
        out << " pages, active " << static_cast<TPageControl&>(control).TabIndex();
        break;
    case Kind::kPage:
        out << " page '" << static_cast<TTabSheet&>(control).Caption() << "'";
        break;
    case Kind::kNothingMore:
        break;
    }
    out.EndLine();
    if (kind.memo)
        DescribeLines(out, name, *static_cast<TMemo&>(control).Lines());
    if (kind.tree) {
        auto& tree = static_cast<TTreeView&>(control);
        const TTreeNode* selected = tree.Selected();
        out << name << " selected " << (selected ? std::string_view(selected->Text()) : "none") << ", rows "
            << tree.Rows().size();
        out.EndLine();
        for (const TTreeNode* node : tree.Items()->PreOrder()) {
            out << name << " node " << node->Level() << " " << node->Text() << (node->Expanded() ? " open" : "");
            out.EndLine();
        }
    }
}

// Every control below a parent, each named by its path of child indexes.
// Only the active page of a page control and what it holds have a place.
void DescribeChildren(Description& out, TWinControl& parent)
{
    struct Pending {
        TWinControl* parent;
        std::string path;
        bool placed;
        bool pages;
    };
    std::vector<Pending> pending{{&parent, "control", true, false}};
    std::string path;
    while (!pending.empty()) {
        const Pending next = std::move(pending.back());
        pending.pop_back();
        const auto* pages = next.pages ? static_cast<const TPageControl*>(next.parent) : nullptr;
        for (int i = 0; i < next.parent->ControlCount(); ++i) {
            TControl* child = next.parent->Controls(i);
            path = next.path;
            path += '.';
            path += std::to_string(i);
            const bool placed = next.placed && (!pages || pages->ActivePage() == child);
            const Kind kind = KindOf(*child);
            DescribeControl(out, path, *child, kind, placed);
            if (kind.container)
                pending.push_back({static_cast<TWinControl*>(child), path, placed, kind.shows == Kind::kPages});
        }
    }
}

template <class List>
void ListCount(Description& out, const std::unique_ptr<List>& list)
{
    if (list)
        out << list->Count();
    else
        out << "none";
}

void Describe(Description& out, TCarboneForm& form)
{
    out << "main window '" << form.Caption() << "'";
    Geometry(out, form, true);
    out << (form.Showing() ? " showing" : "");
    out.EndLine();
    DescribeChildren(out, form);
    out << "bonds ";
    ListCount(out, form.Bonds);
    out << ", path ";
    ListCount(out, form.Path);
    out << ", branches ";
    ListCount(out, form.Branches);
    out << ", atoms ";
    ListCount(out, form.Atoms);
    out.EndLine();
    out << "extended " << form.Extended << ", counter " << form.Counter << ", radical " << form.Radical
        << ", depth " << form.Depth << ", nc " << form.Nc << ", nl " << form.Nl << ", line '" << form.LineText
        << "'";
    out.EndLine();
    // A hidden drawing window is placed beside the main window each time it
    // opens, so where it was left is not part of the state.
    TFormDessin& drawing = *FormDessin;
    out << "drawing window '" << drawing.Caption() << "' size " << drawing.Width() << "x" << drawing.Height();
    if (drawing.Showing())
        out << " showing at " << drawing.Left() << "," << drawing.Top();
    out.EndLine();
    // The drawing's index and the description told with it are made by the
    // layout and the loads: a reset that forgot them would leave them.
    out << "drawing index " << (form.DrawnBonds ? std::string_view(form.DrawnBonds->Description()) : "none");
    out.EndLine();
    out << "skeleton to name " << (form.NamedSkeleton ? form.NamedSkeleton->bonds.size() : 0) << " bonds, "
        << (form.NameShown ? "named" : "not named") << (form.SkeletonInBonds ? ", in the bonds" : "");
    out.EndLine();
    DescribeChildren(out, drawing);
}

}  // namespace

std::vector<std::string> DescribeSession(TCarboneForm& form)
{
    std::vector<std::string> lines;
    Description out(&lines);
    Describe(out, form);
    return lines;
}

std::uint64_t SessionFingerprint(TCarboneForm& form)
{
    Description out;
    Describe(out, form);
    return out.Fingerprint();
}
