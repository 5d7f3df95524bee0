// The file dialogs, after the class library's Dialogs unit, and a number
// asked of the user.
#pragma once

#include "platform/controls/Controls.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Qt's own texts, those of the file dialogs and of the standard buttons, in
// the language of the system's locale (LC_ALL, LC_MESSAGES, LANG, and
// LANGUAGE for the order of languages) when Qt has them translated; false
// when it has not, and they stay English. The start of a program with
// windows calls it; the program's own texts are French whatever the locale.
bool LoadQtTranslations();

// Asks the user for the name of a file to write. Filter lists pairs of a
// description and a pattern, all separated by "|", as in the class library:
// "Image PNG (*.png)|*.png|Image SVG (*.svg)|*.svg". A pattern may hold
// several, separated by ";" ("*.mol;*.sdf").
class TSaveDialog : public TComponent {
public:
    explicit TSaveDialog(TComponent* owner) : TComponent(owner) {}
    std::string Title;
    std::string Filter;
    // Added to a chosen name without an extension (the chosen filter's own
    // extension comes first).
    std::string DefaultExt;
    std::string FileName;
    // True when the user chose a file; FileName then holds it.
    bool Execute();
};

// Asks the user for a file that exists, to read. Filter is written as the
// save dialog's; FileName, when set, is the file first selected.
class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* owner) : TComponent(owner) {}
    std::string Title;
    std::string Filter;
    std::string FileName;
    // True when the user chose a file; FileName then holds it.
    bool Execute();
};

// Where file dialogs go. The program's sinks open a modal file dialog; a test
// puts an answering one in its place, so nothing waits on a modal loop.
using SaveDialogSink = std::function<bool(TSaveDialog&)>;
SaveDialogSink SetSaveDialogSink(SaveDialogSink sink);
using OpenDialogSink = std::function<bool(TOpenDialog&)>;
OpenDialogSink SetOpenDialogSink(OpenDialogSink sink);

// While this lives, every dialog of its kind is answered with the given file
// name (an empty one cancels) and recorded; the sink before it comes back
// when it ends.
template <class Dialog>
class FileDialogAnswer {
public:
    explicit FileDialogAnswer(std::string fileName);
    ~FileDialogAnswer();
    FileDialogAnswer(const FileDialogAnswer&) = delete;
    FileDialogAnswer& operator=(const FileDialogAnswer&) = delete;

    struct Asked {
        std::string Title;
        std::string Filter;
        std::string FileName;
    };
    const std::vector<Asked>& Dialogs() const { return asked_; }

private:
    std::string answer_;
    std::vector<Asked> asked_;
    std::function<bool(Dialog&)> previous_;
};
using SaveDialogAnswer = FileDialogAnswer<TSaveDialog>;
using OpenDialogAnswer = FileDialogAnswer<TOpenDialog>;

// What a number query asks: a whole number from minimum to maximum (which
// may lie beyond 32 bits), starting at value.
struct NumberQuery {
    std::string Caption;
    std::string Prompt;
    std::int64_t Value = 0;
    std::int64_t Minimum = 0;
    std::int64_t Maximum = 0;
};

// Asks the user for a whole number in a small modal dialog (OK, Cancel),
// the value shown first clamped to the range; empty when the user cancels.
std::optional<std::int64_t> InputNumber(const std::string& caption, const std::string& prompt, std::int64_t value,
                                        std::int64_t minimum, std::int64_t maximum);

// Where number queries go: the program's sink opens the dialog; the command
// line and tests put another in its place, so nothing waits on a modal loop.
using NumberQuerySink = std::function<std::optional<std::int64_t>(const NumberQuery&)>;
NumberQuerySink SetNumberQuerySink(NumberQuerySink sink);

// While this lives, every number query is answered with the given answer
// (empty cancels), as it is, and recorded; the sink before it comes back
// when it ends.
class NumberQueryAnswer {
public:
    explicit NumberQueryAnswer(std::optional<std::int64_t> answer);
    ~NumberQueryAnswer();
    NumberQueryAnswer(const NumberQueryAnswer&) = delete;
    NumberQueryAnswer& operator=(const NumberQueryAnswer&) = delete;

    using Asked = NumberQuery;
    const std::vector<NumberQuery>& Queries() const { return asked_; }

private:
    std::optional<std::int64_t> answer_;
    std::vector<NumberQuery> asked_;
    NumberQuerySink previous_;
};
