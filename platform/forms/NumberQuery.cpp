// A whole number asked of the user: a modal dialog over an edit that takes
// any 64-bit number of its range, behind a replaceable sink.
#include "platform/forms/Dialogs.h"
#include "platform/private/QtBridge.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Qt's integer validator and spin box hold an int; this takes any whole
// number of a 64-bit range. A number out of the range may still be on its
// way to one in it ("1" before "15" when the least is 10).
class WholeNumberValidator : public QValidator {
public:
    WholeNumberValidator(std::int64_t minimum, std::int64_t maximum, QObject* parent)
        : QValidator(parent), minimum_(minimum), maximum_(maximum)
    {
    }

    State validate(QString& input, int&) const override
    {
        const QString text = input.trimmed();
        if (text.isEmpty() || text == QLatin1String("-") || text == QLatin1String("+"))
            return Intermediate;
        bool number = false;
        const qlonglong value = text.toLongLong(&number);
        if (!number)
            return Invalid;
        return value >= minimum_ && value <= maximum_ ? Acceptable : Intermediate;
    }

private:
    std::int64_t minimum_;
    std::int64_t maximum_;
};

std::optional<std::int64_t> ModalNumberQuery(const NumberQuery& query)
{
    const std::int64_t maximum = std::max(query.Minimum, query.Maximum);
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(ToQString(query.Caption));
    auto* layout = new QVBoxLayout(&dialog);
    auto* prompt = new QLabel(ToQString(query.Prompt), &dialog);
    auto* edit = new QLineEdit(QString::number(std::clamp(query.Value, query.Minimum, maximum)), &dialog);
    edit->setValidator(new WholeNumberValidator(query.Minimum, maximum, edit));
    // Room for the longer bound, and a digit more for the frame.
    const QString longer = std::max(QString::number(query.Minimum), QString::number(maximum),
                                    [](const QString& a, const QString& b) { return a.size() < b.size(); });
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(longer + QLatin1String("00")));
    edit->selectAll();
    prompt->setBuddy(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    QObject::connect(edit, &QLineEdit::textChanged, ok, [edit, ok] { ok->setEnabled(edit->hasAcceptableInput()); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(prompt);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted || !edit->hasAcceptableInput())
        return std::nullopt;
    return edit->text().trimmed().toLongLong();
}

NumberQuerySink& Sink()
{
    static NumberQuerySink sink = ModalNumberQuery;
    return sink;
}

}  // namespace

std::optional<std::int64_t> InputNumber(const std::string& caption, const std::string& prompt, std::int64_t value,
                                        std::int64_t minimum, std::int64_t maximum)
{
    if (!Sink())
        return std::nullopt;
    return Sink()(NumberQuery{caption, prompt, value, minimum, maximum});
}

NumberQuerySink SetNumberQuerySink(NumberQuerySink sink)
{
    NumberQuerySink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

NumberQueryAnswer::NumberQueryAnswer(std::optional<std::int64_t> answer) : answer_(answer)
{
    previous_ = SetNumberQuerySink([this](const NumberQuery& query) {
        asked_.push_back(query);
        return answer_;
    });
}

NumberQueryAnswer::~NumberQueryAnswer()
{
    SetNumberQuerySink(std::move(previous_));
}
