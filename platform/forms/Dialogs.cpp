// The save dialog on QFileDialog, behind a replaceable sink.
#include "platform/forms/Dialogs.h"
#include "platform/private/QtBridge.h"

#include <QApplication>
#include <QFileDialog>
#include <QRegularExpression>
#include <QStringList>

namespace {

// "Description|pattern|..." as Qt's name filters "Description (pattern)".
QStringList NameFilters(const std::string& filter)
{
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.push_back(parts[i].contains(QLatin1Char('(')) ? parts[i] : parts[i] + QLatin1String(" (") + parts[i + 1] + QLatin1Char(')'));
    return filters;
}

// The extension of a name filter's first pattern: "png" for "Image PNG (*.png)".
QString FilterExtension(const QString& nameFilter)
{
    const qsizetype dot = nameFilter.indexOf(QLatin1String("*."));
    if (dot < 0)
        return {};
    QString extension = nameFilter.mid(dot + 2);
    extension.truncate(extension.indexOf(QRegularExpression(QStringLiteral("[^A-Za-z0-9]"))));
    return extension;
}

bool ModalSaveDialog(TSaveDialog& dialog)
{
    QFileDialog files(QApplication::activeWindow(), ToQString(dialog.Title), ToQString(dialog.FileName));
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.setNameFilters(NameFilters(dialog.Filter));
    files.setDefaultSuffix(ToQString(dialog.DefaultExt));
    QObject::connect(&files, &QFileDialog::filterSelected, [&files](const QString& filter) {
        if (const QString extension = FilterExtension(filter); !extension.isEmpty())
            files.setDefaultSuffix(extension);
    });
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty())
        return false;
    dialog.FileName = FromQString(files.selectedFiles().front());
    return true;
}

SaveDialogSink& Sink()
{
    static SaveDialogSink sink = ModalSaveDialog;
    return sink;
}

}  // namespace

bool TSaveDialog::Execute()
{
    return Sink() && Sink()(*this);
}

SaveDialogSink SetSaveDialogSink(SaveDialogSink sink)
{
    SaveDialogSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

SaveDialogAnswer::SaveDialogAnswer(std::string fileName) : answer_(std::move(fileName))
{
    previous_ = SetSaveDialogSink([this](TSaveDialog& dialog) {
        asked_.push_back({dialog.Title, dialog.Filter, dialog.FileName});
        if (answer_.empty())
            return false;
        dialog.FileName = answer_;
        return true;
    });
}

SaveDialogAnswer::~SaveDialogAnswer()
{
    SetSaveDialogSink(std::move(previous_));
}
