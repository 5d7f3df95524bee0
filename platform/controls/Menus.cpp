// Pop-up menus on QMenu, and the context menu of a control.
#include "platform/controls/Menus.h"
#include "platform/private/QtBridge.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>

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

void TControl::SetPopupMenu(TPopupMenu* menu)
{
    QWidget* widget = Widget();
    QObject::disconnect(widget, &QWidget::customContextMenuRequested, nullptr, nullptr);
    widget->setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    // The connection goes with the menu, should the menu go first.
    if (menu)
        QObject::connect(widget, &QWidget::customContextMenuRequested, menu->Menu(), [widget, menu](const QPoint& at) {
            const QPoint global = widget->mapToGlobal(at);
            menu->Popup(global.x(), global.y());
        });
}
