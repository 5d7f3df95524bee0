// Pop-up menus on QMenu, and the context menu of a control.
#include "platform/controls/Menus.h"
#include "platform/private/KeyboardMenus.h"
#include "platform/private/QtBridge.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QWidget>

bool IsContextMenuKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) ||
           (event.key() == Qt::Key_Menu && modifiers == Qt::NoModifier);
}

void PopupFromKeyboard(QMenu& menu, const QPoint& at)
{
    menu.popup(at);
    // Down itself, once the menu shows: Qt selects the item as the user's
    // key does, and a screen reader then hears the focus go back to the
    // control when the menu closes, which an item chosen through
    // setActiveAction leaves unsaid.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&menu, &down);
}

void TMenuItem::Click()
{
    if (radio_)
        SetChecked(true);
    else
        ShowMarks();  // the menu toggles a checkable action itself when chosen
    DispatchEvent(OnClick, this);
}

void TMenuItem::SetChecked(bool checked)
{
    // The other one goes first: the shown group never holds two checked.
    if (checked && radio_ && menu_)
        for (TMenuItem* other : menu_->items_)
            if (other != this && other->radio_ && other->group_ == group_ && other->checked_) {
                other->checked_ = false;
                other->ShowMarks();
            }
    checked_ = checked;
    ShowMarks();
}

void TMenuItem::SetRadioItem(bool radio)
{
    radio_ = radio;
    SetChecked(checked_);  // a checked item joining a group takes its place there
}

void TMenuItem::SetGroupIndex(int group)
{
    group_ = group;
    SetChecked(checked_);
}

void TMenuItem::ShowMarks()
{
    if (!action_)
        return;
    action_->setCheckable(checked_ || radio_);
    action_->setActionGroup(radio_ ? menu_->RadioGroup(group_) : nullptr);
    action_->setChecked(checked_);
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), menu_(std::make_unique<QMenu>()) {}

TPopupMenu::~TPopupMenu()
{
    DestroyComponents();
}

TMenuItem* TPopupMenu::Add(const std::string& caption, TNotifyEvent onClick)
{
    auto* item = new TMenuItem(this);
    item->Caption = caption;
    item->OnClick = std::move(onClick);
    item->menu_ = this;
    item->action_ = menu_->addAction(ToQString(caption));
    items_.push_back(item);
    QObject::connect(item->action_, &QAction::triggered, [item] { item->Click(); });
    return item;
}

QActionGroup* TPopupMenu::RadioGroup(int group)
{
    QActionGroup*& shown = radioGroups_[group];
    if (!shown) {
        shown = new QActionGroup(menu_.get());
        shown->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    }
    return shown;
}

int TPopupMenu::Count() const
{
    return static_cast<int>(items_.size());
}

TMenuItem* TPopupMenu::Items(int index) const
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    return items_[static_cast<std::size_t>(index)];
}

void TPopupMenu::Popup(int x, int y)
{
    menu_->popup(QPoint(x, y));
}

void TPopupMenu::PopupFromKeyboard(int x, int y)
{
    ::PopupFromKeyboard(*menu_, QPoint(x, y));
}

namespace {

// Opens a control's menu on its context menu events: the mouse's where the
// pointer is, the keyboard's in the middle of the control (no pointer says
// where) with its first item selected. X11 sends the keyboard's for the
// Menu key before the key itself, which reaches the menu then.
class MenuOpener : public QObject {
public:
    MenuOpener(QWidget* widget, TPopupMenu* menu) : QObject(widget), menu_(menu), shown_(menu->Menu())
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The opener outlives a menu that goes first, and opens nothing then.
        if (event->type() != QEvent::ContextMenu || !shown_)
            return QObject::eventFilter(watched, event);
        const auto* request = static_cast<QContextMenuEvent*>(event);
        const auto* widget = static_cast<QWidget*>(watched);
        if (request->reason() == QContextMenuEvent::Keyboard) {
            const QPoint middle = widget->mapToGlobal(widget->rect().center());
            menu_->PopupFromKeyboard(middle.x(), middle.y());
        } else {
            menu_->Popup(request->globalPos().x(), request->globalPos().y());
        }
        return true;
    }

private:
    TPopupMenu* menu_;
    QPointer<QMenu> shown_;  // the menu's, gone with it
};

}  // namespace

void TControl::SetPopupMenu(TPopupMenu* menu)
{
    QWidget* widget = Widget();
    // No moc here, so no qobject_cast: the opener is told by its C++ type.
    for (QObject* child : widget->children())
        if (dynamic_cast<MenuOpener*>(child)) {
            delete child;
            break;
        }
    if (menu)
        new MenuOpener(widget, menu);
}
