// Labelled edits, radio group frames and splitters on Qt widgets.
#include "platform/controls/ExtCtrls.h"
#include "platform/private/QtBridge.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

TLabeledEdit::TLabeledEdit(TWinControl* parent) : TEdit(parent), label_(new QLabel(parent->ClientWidget()))
{
    label_->setFont(Widget()->font());
    // The label names the edit to assistive technology and labels it.
    label_->setBuddy(Widget());
    if (parent->ClientWidget()->isVisible())
        label_->show();
}

void TLabeledEdit::SetLabelCaption(const std::string& caption)
{
    label_->setText(ToQString(caption));
    BoundsChanged();
}

std::string TLabeledEdit::LabelCaption() const { return FromQString(label_->text()); }

void TLabeledEdit::SetLabelPosition(TLabelPosition position)
{
    position_ = position;
    BoundsChanged();
}

int TLabeledEdit::LabelLeft() const { return label_->x(); }
int TLabeledEdit::LabelTop() const { return label_->y(); }
int TLabeledEdit::LabelWidth() const { return label_->width(); }
int TLabeledEdit::LabelHeight() const { return label_->height(); }

void TLabeledEdit::BoundsChanged()
{
    label_->setFont(Widget()->font());
    const QFontMetrics metrics(label_->font());
    const int width = metrics.horizontalAdvance(label_->text());
    const int height = metrics.height();
    if (position_ == TLabelPosition::lpLeft)
        label_->setGeometry(Left() - width - kLabelSpacing, Top() + (Height() - height) / 2, width, height);
    else
        label_->setGeometry(Left(), Top() - height - kLabelSpacing, width, height);
}

void TLabeledEdit::VisibilityChanged()
{
    label_->setVisible(Visible());
}

TRadioGroup::TRadioGroup(TWinControl* parent)
    : TWinControl(parent, parent, new QGroupBox(parent->ClientWidget()))
{
    Widget()->setFocusPolicy(Qt::NoFocus);
}

void TRadioGroup::SetCaption(const std::string& caption) { static_cast<QGroupBox*>(Widget())->setTitle(ToQString(caption)); }
std::string TRadioGroup::Caption() const { return FromQString(static_cast<QGroupBox*>(Widget())->title()); }

namespace {

class SplitterWidget : public QWidget {
public:
    using QWidget::QWidget;
    TSplitter* splitter = nullptr;
    bool beveled = false;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            dragX_ = event->globalPosition().toPoint().x();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton))
            return;
        const int x = event->globalPosition().toPoint().x();
        splitter->DragBy(x - dragX_);
        dragX_ = x;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        if (beveled) {
            painter.setPen(palette().color(QPalette::Light));
            painter.drawLine(0, 0, 0, height() - 1);
            painter.setPen(palette().color(QPalette::Dark));
            painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
        }
    }

private:
    int dragX_ = 0;
};

// A screen reader hears the bar as a splitter, not as an unnamed filler.
QAccessibleInterface* SplitterFactory(const QString&, QObject* object)
{
    if (auto* widget = dynamic_cast<SplitterWidget*>(object))
        return new QAccessibleWidget(widget, QAccessible::Splitter);
    return nullptr;
}

}  // namespace

TSplitter::TSplitter(TWinControl* parent) : TControl(parent, parent, new SplitterWidget(parent->ClientWidget()))
{
    static_cast<SplitterWidget*>(Widget())->splitter = this;
    static const bool accessible = (QAccessible::installFactory(&SplitterFactory), true);
    (void)accessible;
    SetTabStop(false);
    Widget()->setFocusPolicy(Qt::NoFocus);  // not even by a click
    SetCursor(crHSplit);
}

void TSplitter::SetBeveled(bool beveled)
{
    beveled_ = beveled;
    static_cast<SplitterWidget*>(Widget())->beveled = beveled;
    Widget()->update();
}

TControl* TSplitter::ResizedControl() const
{
    TWinControl* parent = Parent();
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (c == this || !c->Visible() || c->Align() != Align())
            continue;
        if (Align() == TAlign::alRight && c->Left() == Left() + Width())
            return c;
        if (Align() == TAlign::alLeft && c->Left() + c->Width() == Left())
            return c;
    }
    return nullptr;
}

void TSplitter::DragBy(int dx)
{
    TControl* control = ResizedControl();
    if (!control || dx == 0)
        return;
    const int grow = Align() == TAlign::alRight ? -dx : dx;
    // The resized control keeps MinSize, and so does the space beside the bar.
    const int room = Align() == TAlign::alRight ? Left() : Parent()->ClientWidth() - (Left() + Width());
    int width = control->Width() + grow;
    width = std::min(width, control->Width() + room - MinSize);
    width = std::max(width, MinSize);
    if (width != control->Width())
        control->SetWidth(width);
}
