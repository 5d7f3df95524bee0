// Buttons, check boxes, radio buttons, edits and memos on Qt widgets.
#include "platform/StdCtrls.h"
#include "platform/QtBridge.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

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
    // drawn as the default one, as the original platform draws it.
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

TEdit::TEdit(TWinControl* parent) : TControl(parent, parent, new QLineEdit(parent->ClientWidget())) {}

std::string TEdit::Text() const { return FromQString(static_cast<QLineEdit*>(Widget())->text()); }
void TEdit::SetText(const std::string& text) { static_cast<QLineEdit*>(Widget())->setText(ToQString(text)); }
bool TEdit::ReadOnly() const { return static_cast<QLineEdit*>(Widget())->isReadOnly(); }
void TEdit::SetReadOnly(bool readOnly) { static_cast<QLineEdit*>(Widget())->setReadOnly(readOnly); }

namespace {

// The lines of a memo are the blocks of its document. After an append the
// document ends with an empty block, where the caret waits for the next
// line, as in the original's memo; that last empty block is not a line.
// A line feed inside a line is kept as Unicode's line separator, which the
// editor shows as a break inside the block.
class TMemoLines : public TStrings {
public:
    explicit TMemoLines(QPlainTextEdit* edit) : edit_(edit) {}

    int Count() const override
    {
        Flush();
        const QTextDocument* document = edit_->document();
        const int blocks = document->blockCount();
        return document->lastBlock().length() <= 1 ? blocks - 1 : blocks;
    }

    std::string Strings(int index) const override
    {
        if (index < 0 || index >= Count())
            RaiseListIndexError(index);
        return LineOf(edit_->document()->findBlockByNumber(index));
    }

    std::string Text() const override
    {
        Flush();
        std::string text;
        const int count = Count();
        QTextBlock block = edit_->document()->firstBlock();
        for (int i = 0; i < count; ++i, block = block.next()) {
            if (i > 0)
                text += "\r\n";
            text += LineOf(block);
        }
        return text;
    }

    void Append(const std::string& line) override
    {
        pending_.push_back(line);
        if (UpdateCount() == 0)
            Flush();
    }

    void Clear() override
    {
        pending_.clear();
        edit_->document()->clear();
    }

    void SetText(const std::string& text) override
    {
        pending_.clear();
        QStringList lines;
        for (const std::string& line : SplitLines(text))
            lines.push_back(ToQString(line));
        edit_->document()->setPlainText(lines.join(QLatin1Char('\n')));
    }

protected:
    void SetUpdateState(bool updating) override
    {
        if (!updating)
            Flush();
    }

private:
    // QTextBlock::text is the raw text: no-break spaces and every other
    // character stay as typed, unlike toPlainText.
    static std::string LineOf(const QTextBlock& block)
    {
        QString text = block.text();
        text.replace(QChar::LineSeparator, QLatin1Char('\n'));
        return FromQString(text);
    }

    // Writes the pending lines in one insertion, so a batch costs one
    // re-layout of the editor however many lines it holds.
    void Flush() const
    {
        if (pending_.empty())
            return;
        QString batch;
        QTextDocument* document = edit_->document();
        if (document->lastBlock().length() > 1)
            batch += QChar::ParagraphSeparator;
        for (const std::string& line : pending_) {
            QString text = ToQString(line);
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            text.replace(QLatin1Char('\r'), QChar::LineSeparator);
            text.replace(QLatin1Char('\n'), QChar::LineSeparator);
            batch += text;
            batch += QChar::ParagraphSeparator;
        }
        pending_.clear();
        QTextCursor cursor(document);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(batch);
        edit_->moveCursor(QTextCursor::End);
        edit_->ensureCursorVisible();
    }

    QPlainTextEdit* edit_;
    mutable std::vector<std::string> pending_;
};

}  // namespace

TMemo::TMemo(TWinControl* parent) : TControl(parent, parent, new QPlainTextEdit(parent->ClientWidget()))
{
    auto* edit = static_cast<QPlainTextEdit*>(Widget());
    edit->setUndoRedoEnabled(false);
    edit->setTabChangesFocus(true);  // Tab moves on, as in the original's memo
    lines_ = std::make_unique<TMemoLines>(edit);
    SetWordWrap(true);
}

TMemo::~TMemo() = default;

bool TMemo::ReadOnly() const { return static_cast<QPlainTextEdit*>(Widget())->isReadOnly(); }
void TMemo::SetReadOnly(bool readOnly) { static_cast<QPlainTextEdit*>(Widget())->setReadOnly(readOnly); }

void TMemo::SetScrollBars(TScrollStyle style)
{
    static_cast<QPlainTextEdit*>(Widget())->setVerticalScrollBarPolicy(
        style == TScrollStyle::ssVertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

void TMemo::SetWordWrap(bool wrap)
{
    auto* edit = static_cast<QPlainTextEdit*>(Widget());
    edit->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    edit->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}
