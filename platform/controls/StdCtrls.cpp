// Buttons, check boxes, radio buttons, edits and memos on Qt widgets.
#include "platform/controls/StdCtrls.h"
#include "platform/controls/Menus.h"
#include "platform/private/QtBridge.h"

#include "platform/private/AccessibleAnnouncer.h"
#include "platform/private/MemoAccessible.h"
#include "platform/private/MemoView.h"
#include "platform/private/ScreenReaderNotice.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

TButtonControl::TButtonControl(TWinControl* parent, QAbstractButton* button) : TControl(parent, parent, button) {}

void TButtonControl::SetCaption(const std::string& caption) { static_cast<QAbstractButton*>(Widget())->setText(ToQString(caption)); }
std::string TButtonControl::Caption() const { return FromQString(static_cast<QAbstractButton*>(Widget())->text()); }
void TButtonControl::Click() { static_cast<QAbstractButton*>(Widget())->click(); }
bool TButtonControl::IsChecked() const { return static_cast<QAbstractButton*>(Widget())->isChecked(); }
void TButtonControl::SetIsChecked(bool checked) { static_cast<QAbstractButton*>(Widget())->setChecked(checked); }

TButton::TButton(TWinControl* parent) : TButtonControl(parent, new QPushButton(parent->ClientWidget()))
{
    auto* button = static_cast<QPushButton*>(Widget());
    // Enter presses the focused button as Space does; the focused button is
    // drawn as the default one, as the class library draws it.
    button->setAutoDefault(true);
    QObject::connect(button, &QPushButton::clicked, [this] { DispatchEvent(OnClick, this); });
}

TCheckBox::TCheckBox(TWinControl* parent) : TButtonControl(parent, new QCheckBox(parent->ClientWidget()))
{
    QObject::connect(static_cast<QCheckBox*>(Widget()), &QCheckBox::toggled,
                     [this](bool) { DispatchEvent(OnClick, this); });
}

TRadioButton::TRadioButton(TWinControl* parent) : TButtonControl(parent, new QRadioButton(parent->ClientWidget()))
{
    QObject::connect(static_cast<QRadioButton*>(Widget()), &QRadioButton::toggled, [this](bool checked) {
        if (checked)
            DispatchEvent(OnClick, this);
    });
}

TEdit::TEdit(TWinControl* parent) : TControl(parent, parent, new QLineEdit(parent->ClientWidget()))
{
    // No length limit, as the class library's MaxLength of 0: Qt's own would
    // cut a long name the program wrote itself at 32,767 characters.
    static_cast<QLineEdit*>(Widget())->setMaxLength(std::numeric_limits<int>::max());
    QObject::connect(static_cast<QLineEdit*>(Widget()), &QLineEdit::returnPressed, Widget(), [this] {
        if (OnReturn)
            DispatchEvent(OnReturn, this);
    });
}

std::string TEdit::Text() const { return FromQString(static_cast<QLineEdit*>(Widget())->text()); }
void TEdit::SetText(const std::string& text) { static_cast<QLineEdit*>(Widget())->setText(ToQString(text)); }
bool TEdit::ReadOnly() const { return static_cast<QLineEdit*>(Widget())->isReadOnly(); }
void TEdit::SetReadOnly(bool readOnly) { static_cast<QLineEdit*>(Widget())->setReadOnly(readOnly); }

TMemo::TMemo(TWinControl* parent) : TMemo(parent, std::make_unique<TMemoLines>()) {}

TMemo::TMemo(TWinControl* parent, std::unique_ptr<TMemoLines> lines)
    : TControl(parent, parent, new MemoView(parent->ClientWidget(), lines.get())), lines_(std::move(lines))
{
}

// The view outlives the store by a moment (TControl deletes the widget):
// it must not hear of the store any more.
TMemo::~TMemo() { lines_->SetObserver(nullptr); }

bool TMemo::ReadOnly() const { return static_cast<MemoView*>(Widget())->IsReadOnly(); }
void TMemo::SetReadOnly(bool readOnly) { static_cast<MemoView*>(Widget())->SetReadOnly(readOnly); }

void TMemo::SetScrollBars(TScrollStyle style)
{
    static_cast<MemoView*>(Widget())->setVerticalScrollBarPolicy(
        style == TScrollStyle::ssVertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

void TMemo::SetWordWrap(bool wrap) { static_cast<MemoView*>(Widget())->SetWordWrap(wrap); }

TMenuItem* TMemo::AddContextMenuItem(const std::string& caption, TNotifyEvent onClick)
{
    auto* item = new TMenuItem(this);
    item->Caption = caption;
    item->OnClick = std::move(onClick);
    static_cast<MemoView*>(Widget())->AddMenuItem(item);
    return item;
}

void TMemo::SpeakLinesFrom(TListIndex first, const std::string& summary)
{
    if (!AccessibilityListens())
        return;
    auto* view = static_cast<MemoView*>(Widget());
    QString text = ToQString(summary);
    if (first < view->LineCount()) {
        const QString lines = AnnouncedText(*view, static_cast<int>(first)).trimmed();
        if (!lines.isEmpty())
            text += QStringLiteral(". ") + lines;
    }
    SpeakNotice(NoticeOwner(view->window()), text);
}

std::vector<std::string> TMemo::ContextMenuCaptions() const
{
    QMenu menu;
    static_cast<MemoView*>(Widget())->FillContextMenu(menu);
    std::vector<std::string> captions;
    for (const QAction* action : menu.actions())
        captions.push_back(action->isSeparator() ? "-" : FromQString(action->text()));
    return captions;
}
