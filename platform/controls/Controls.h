// Components and controls, after the class library's Classes and Controls
// units: ownership, bounds, alignment, visibility, tab order, hints, events.
#pragma once

#include "platform/controls/Graphics.h"
#include "platform/storage/Lists.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class TWinControl;
class TForm;
class TPopupMenu;

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Runs an event handler the way the message loop does: an exception that
// escapes it is shown with Application->ShowException, and whatever the
// handler changed before it threw stays changed.
void DispatchEvent(const TNotifyEvent& handler, TObject* sender);

// Binds a member function of a form as an event handler.
template <class Form>
TNotifyEvent Handler(Form* form, void (Form::*method)(TObject*))
{
    return [form, method](TObject* sender) { (form->*method)(sender); };
}

// A component owns the components created with it as their owner and
// destroys them, last created first, when it is destroyed itself.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    std::string Name;

protected:
    void DestroyComponents();

private:
    TComponent* owner_;
    std::vector<TComponent*> components_;
};

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// The edges of its parent an unaligned control keeps its distance to when
// the parent is resized: anchored on both sides it stretches, on the right
// or bottom alone it moves. akLeft | akTop, the default, keeps it in place.
enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;

// The room an aligned control leaves between itself and the edges it is
// aligned on, or the controls aligned before it.
struct TMargins {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

enum TCursor : int { crDefault = 0, crHSplit = -14 };

class TControl : public TComponent {
public:
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    virtual void SetBounds(int left, int top, int width, int height);
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    const TMargins& AlignMargins() const { return margins_; }
    void SetAlignMargins(const TMargins& margins);
    // The distances kept are those at the call, and after each SetBounds.
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors anchors);

    // The control's own Visible flag, whether or not its window is on screen.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    // A control with a hint and no description of its own is described by
    // its hint to assistive technology.
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);

    // What a screen reader says for the control: its name, when the control
    // shows none of its own (a memo, a window's content), and a description.
    void SetAccessibleName(const std::string& name);
    void SetAccessibleDescription(const std::string& description);

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order);
    void SetTabStop(bool tabStop);

    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);

    void SetCursor(TCursor cursor);
    // The menu that opens when the user asks for the control's context menu
    // (right button, or the menu key); null for none.
    void SetPopupMenu(TPopupMenu* menu);

    // Platform side. A control's widget lives in its parent's client widget,
    // which owns it; a form's window has no Qt parent, and its form owns it.
    // The widget goes when its control goes; one that Qt destroyed first,
    // with the widget it lived in, is null here.
    QWidget* Widget() const;
    // The widget that takes the keyboard focus for this control.
    virtual QWidget* FocusWidget() const { return Widget(); }
    static TControl* FromWidget(const QWidget* widget);

protected:
    friend class TWinControl;
    // A control is owned by its parent, a form by the application.
    TControl(TComponent* owner, TWinControl* parent, QWidget* widget);
    virtual void BoundsChanged() {}
    virtual void VisibilityChanged() {}

private:
    struct WidgetLink;  // follows the widget, so that a widget gone is seen
    TWinControl* parent_;
    std::unique_ptr<WidgetLink> widget_;
    // Where the parent's edges were for the distances the anchors keep.
    void KeepAnchorDistances();
    TAlign align_ = TAlign::alNone;
    TMargins margins_;
    TAnchors anchors_ = akLeft | akTop;
    int rightDistance_ = 0;
    int bottomDistance_ = 0;
    bool visible_ = true;
    std::string hint_;
    std::string description_;
    int tabOrder_ = 0;
    TFont font_;
};

// A control that holds other controls and aligns them.
class TWinControl : public TControl {
public:
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }

    int ClientWidth() const;
    int ClientHeight() const;

    // Places the aligned children: bottom ones from the bottom edge up, right
    // ones from the right edge leftwards, each taking the space the ones
    // before it left with its margins; hidden children take none. Then the
    // unaligned ones anchored on the right or bottom follow those edges.
    void AlignControls();

    // Platform side: the widget children are created in.
    virtual QWidget* ClientWidget() const { return Widget(); }
    TForm* ParentForm();

protected:
    TWinControl(TComponent* owner, TWinControl* parent, QWidget* widget);
    ~TWinControl() override;

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    std::vector<TControl*> controls_;
    std::unique_ptr<class ClientResizeWatcher> resizeWatcher_;
};
