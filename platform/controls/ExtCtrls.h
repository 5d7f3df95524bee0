// Extra controls, after the class library's ExtCtrls unit: the labelled
// edit, the radio group frame and the splitter.
#pragma once

#include "platform/controls/StdCtrls.h"

class QLabel;

enum class TLabelPosition { lpAbove, lpLeft };

// An edit with a label beside it: to the left, centred on the edit's height,
// or above it, kLabelSpacing pixels away.
class TLabeledEdit : public TEdit {
public:
    explicit TLabeledEdit(TWinControl* parent);
    void SetLabelCaption(const std::string& caption);
    std::string LabelCaption() const;
    void SetLabelPosition(TLabelPosition position);
    // The label's bounds within the parent: left, top, width, height.
    int LabelLeft() const;
    int LabelTop() const;
    int LabelWidth() const;
    int LabelHeight() const;

protected:
    void BoundsChanged() override;
    void VisibilityChanged() override;

private:
    QLabel* label_;
    TLabelPosition position_ = TLabelPosition::lpAbove;
    static constexpr int kLabelSpacing = 3;
};

// A titled frame. Here it holds no items: the radio buttons are its siblings.
class TRadioGroup : public TWinControl {
public:
    explicit TRadioGroup(TWinControl* parent);
    void SetCaption(const std::string& caption);
    std::string Caption() const;
};

// A bar the user drags to resize the control aligned on the same side next
// to it (MinSize 30 pixels, as the class library's default).
class TSplitter : public TControl {
public:
    explicit TSplitter(TWinControl* parent);
    void SetBeveled(bool beveled);
    // Moves the bar by the given number of pixels, as a drag does.
    void DragBy(int dx);
    int MinSize = 30;

private:
    TControl* ResizedControl() const;
    bool beveled_ = false;
};
