// Standard controls, after the class library's StdCtrls unit: buttons, check
// boxes, radio buttons, edits and memos.
#pragma once

#include "platform/controls/Controls.h"
#include "platform/memo/MemoLines.h"

#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class TMenuItem;

// What buttons, check boxes and radio buttons share: a caption, a click as
// the user makes it, and OnClick.
class TButtonControl : public TControl {
public:
    void SetCaption(const std::string& caption);
    std::string Caption() const;
    // Presses the control as the user does.
    void Click();
    TNotifyEvent OnClick;

protected:
    TButtonControl(TWinControl* parent, QAbstractButton* button);
    bool IsChecked() const;
    void SetIsChecked(bool checked);
};

class TButton : public TButtonControl {
public:
    explicit TButton(TWinControl* parent);
};

// OnClick runs on every change of Checked, by the user or the program.
class TCheckBox : public TButtonControl {
public:
    explicit TCheckBox(TWinControl* parent);
    bool Checked() const { return IsChecked(); }
    void SetChecked(bool checked) { SetIsChecked(checked); }
};

// Radio buttons of one parent exclude each other. OnClick runs when a button
// becomes checked, by the user or the program, and not when it already was.
class TRadioButton : public TButtonControl {
public:
    explicit TRadioButton(TWinControl* parent);
    bool Checked() const { return IsChecked(); }
    void SetChecked(bool checked) { SetIsChecked(checked); }
};

class TEdit : public TControl {
public:
    explicit TEdit(TWinControl* parent);
    std::string Text() const;
    void SetText(const std::string& text);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    // Runs when the user presses Enter in the edit.
    TNotifyEvent OnReturn;
};

enum class TScrollStyle { ssNone, ssVertical };

// A multi-line edit over a line store: its lines read back exactly as typed
// or pasted. A line may hold a line feed of its own (the greeting does): the
// memo shows it as a break inside the line, and it stays part of that one line.
class TMemo : public TControl {
public:
    explicit TMemo(TWinControl* parent);
    ~TMemo() override;
    TStrings* Lines() const { return lines_.get(); }
    // The same lines, read where they lie rather than copied one by one.
    const TMemoLines& LineStore() const { return *lines_; }
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    void SetScrollBars(TScrollStyle style);
    void SetWordWrap(bool wrap);
    // Pasting or copying this many lines or more, or this many bytes in
    // fewer lines, takes long enough to be felt: the busy pointer shows
    // while it runs.
    static constexpr long long kBusyPointerLines = 200'000;
    static constexpr long long kBusyPointerBytes = 16 << 20;

    // An item of the program's own in the memo's context menu, after the
    // standard ones and a separator, in the order added; the memo owns it.
    TMenuItem* AddContextMenuItem(const std::string& caption, TNotifyEvent onClick);
    // The context menu's captions as it would open now, "-" for a separator.
    std::vector<std::string> ContextMenuCaptions() const;

    // Has a screen reader say the summary, then the memo's lines from first
    // on (cut as the events of new lines are), wherever the focus is: for
    // the results an action wrote.
    void SpeakLinesFrom(TListIndex first, const std::string& summary);

private:
    TMemo(TWinControl* parent, std::unique_ptr<TMemoLines> lines);
    std::unique_ptr<TMemoLines> lines_;
};
