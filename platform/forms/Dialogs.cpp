// The file dialogs on QFileDialog, behind replaceable sinks.
#include "platform/forms/Dialogs.h"
#include "platform/private/QtBridge.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QTranslator>
#include <QTreeView>
#include <memory>

namespace {

// A pattern list as Qt reads one: the patterns apart by single spaces.
QString SpacedPatterns(const QString& patterns)
{
    static const QRegularExpression apart(QStringLiteral("[;\\s]+"));
    return patterns.split(apart, Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

// "Description|pattern|..." as Qt's name filters "Description (pattern)".
// Qt takes a filter's patterns from its last parentheses, apart by spaces, so
// a description that ends with its own patterns in parentheses shows them
// once, as Qt reads them, and any other description is followed by them.
QStringList NameFilters(const std::string& filter)
{
    static const QRegularExpression trailingList(QStringLiteral("\\s*\\(([^()]*)\\)\\s*$"));
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = SpacedPatterns(parts[i + 1]);
        QString description = parts[i];
        const QRegularExpressionMatch shown = trailingList.match(description);
        if (shown.hasMatch() && SpacedPatterns(shown.captured(1)) == patterns)
            description.truncate(shown.capturedStart());
        filters.push_back(description + QLatin1String(" (") + patterns + QLatin1Char(')'));
    }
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

// Qt sizes the columns of the list of files for English headings, and a
// longer one is cut ("Dernière modification"). A column too narrow for its
// heading is widened to it, and the dialog by as much, so the names keep
// their room; a column already wider, as the user left it, stays so.
void FitColumnHeadings(QFileDialog& files)
{
    auto* view = files.findChild<QTreeView*>();
    if (!view)
        return;
    QHeaderView* header = view->header();
    int grown = 0;
    for (int column = 0; column < header->count(); ++column) {
        const int needed = header->sectionSizeHint(column);
        if (!header->isSectionHidden(column) && header->sectionSize(column) < needed) {
            grown += needed - header->sectionSize(column);
            header->resizeSection(column, needed);
        }
    }
    if (grown > 0)
        files.resize(files.width() + grown, files.height());
}

// The accept mode comes before the filters: a save dialog fits the first
// name's extension to the filter it starts on.
template <class Dialog>
bool ModalFileDialog(Dialog& dialog, QFileDialog::AcceptMode mode, const std::function<void(QFileDialog&)>& prepare)
{
    QFileDialog files(QApplication::activeWindow(), ToQString(dialog.Title), ToQString(dialog.FileName));
    files.setAcceptMode(mode);
    files.setNameFilters(NameFilters(dialog.Filter));
    prepare(files);
    FitColumnHeadings(files);
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty())
        return false;
    dialog.FileName = FromQString(files.selectedFiles().front());
    return true;
}

bool ModalSaveDialog(TSaveDialog& dialog)
{
    return ModalFileDialog(dialog, QFileDialog::AcceptSave, [&dialog](QFileDialog& files) {
        files.setDefaultSuffix(ToQString(dialog.DefaultExt));
        QObject::connect(&files, &QFileDialog::filterSelected, [&files](const QString& filter) {
            if (const QString extension = FilterExtension(filter); !extension.isEmpty())
                files.setDefaultSuffix(extension);
        });
    });
}

bool ModalOpenDialog(TOpenDialog& dialog)
{
    return ModalFileDialog(dialog, QFileDialog::AcceptOpen,
                           [](QFileDialog& files) { files.setFileMode(QFileDialog::ExistingFile); });
}

template <class Dialog>
std::function<bool(Dialog&)>& Sink();

template <>
SaveDialogSink& Sink<TSaveDialog>()
{
    static SaveDialogSink sink = ModalSaveDialog;
    return sink;
}

template <>
OpenDialogSink& Sink<TOpenDialog>()
{
    static OpenDialogSink sink = ModalOpenDialog;
    return sink;
}

template <class Dialog>
std::function<bool(Dialog&)> ReplaceSink(std::function<bool(Dialog&)> sink)
{
    std::function<bool(Dialog&)> previous = std::move(Sink<Dialog>());
    Sink<Dialog>() = std::move(sink);
    return previous;
}

}  // namespace

bool LoadQtTranslations()
{
    // Called again, it puts its translator in place of the one before.
    static QPointer<QTranslator> installed;
    delete installed.data();
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    installed = translator.get();
    return QCoreApplication::installTranslator(translator.release());
}

bool TSaveDialog::Execute()
{
    return Sink<TSaveDialog>() && Sink<TSaveDialog>()(*this);
}

bool TOpenDialog::Execute()
{
    return Sink<TOpenDialog>() && Sink<TOpenDialog>()(*this);
}

SaveDialogSink SetSaveDialogSink(SaveDialogSink sink)
{
    return ReplaceSink(std::move(sink));
}

OpenDialogSink SetOpenDialogSink(OpenDialogSink sink)
{
    return ReplaceSink(std::move(sink));
}

template <class Dialog>
FileDialogAnswer<Dialog>::FileDialogAnswer(std::string fileName) : answer_(std::move(fileName))
{
    previous_ = ReplaceSink<Dialog>([this](Dialog& dialog) {
        asked_.push_back({dialog.Title, dialog.Filter, dialog.FileName});
        if (answer_.empty())
            return false;
        dialog.FileName = answer_;
        return true;
    });
}

template <class Dialog>
FileDialogAnswer<Dialog>::~FileDialogAnswer()
{
    ReplaceSink(std::move(previous_));
}

template class FileDialogAnswer<TSaveDialog>;
template class FileDialogAnswer<TOpenDialog>;
