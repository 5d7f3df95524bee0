// Standard controls, after the class library's StdCtrls unit: buttons, check
// boxes, radio buttons, edits and memos.
#pragma once

#include "platform/Controls.h"

#include <memory>
#include <string>

class TButton : public TControl {
public:
    explicit TButton(TWinControl* parent);
    void SetCaption(const std::string& caption);
    std::string Caption() const;
    // Presses the button as the user does.
    void Click();
    TNotifyEvent OnClick;
};

// OnClick runs on every change of Checked, by the user or the program.
class TCheckBox : public TControl {
public:
    explicit TCheckBox(TWinControl* parent);
    void SetCaption(const std::string& caption);
    std::string Caption() const;
    bool Checked() const;
    void SetChecked(bool checked);
    void Click();
    TNotifyEvent OnClick;
};

// Radio buttons of one parent exclude each other. OnClick runs when a button
// becomes checked, by the user or the program, and not when it already was.
class TRadioButton : public TControl {
public:
    explicit TRadioButton(TWinControl* parent);
    void SetCaption(const std::string& caption);
    std::string Caption() const;
    bool Checked() const;
    void SetChecked(bool checked);
    void Click();
    TNotifyEvent OnClick;
};

class TEdit : public TControl {
public:
    explicit TEdit(TWinControl* parent);
    std::string Text() const;
    void SetText(const std::string& text);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
};

enum class TScrollStyle { ssNone, ssVertical };

// A multi-line edit whose lines read back exactly as typed or pasted. A line
// may hold a line feed of its own (the greeting does): the memo shows it as a
// break inside the line, and it stays part of that one line.
class TMemo : public TControl {
public:
    explicit TMemo(TWinControl* parent);
    ~TMemo() override;
    TStrings* Lines() const { return lines_.get(); }
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    void SetScrollBars(TScrollStyle style);
    void SetWordWrap(bool wrap);

private:
    std::unique_ptr<TStrings> lines_;
};
