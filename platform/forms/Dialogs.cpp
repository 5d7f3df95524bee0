// The file dialogs on QFileDialog, behind replaceable sinks, and Qt's own
// translations of their texts, with the few its French catalogue lacks.
#include "platform/forms/Dialogs.h"
#include "platform/private/QtBridge.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QTranslator>
#include <QTreeView>
#include <QtMath>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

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

// What Qt writes in the columns of the list of files, at its widest for what
// the dialog lists, in the system locale's formats: a size of four figures
// before the decimal point, the type of a folder and of a file of each
// extension the filters name, a date of last change in every month, at an
// hour of two figures. Qt's list has its columns in this order: name, size,
// type, date.
std::vector<QStringList> WidestValues(const QFileDialog& files)
{
    constexpr int kSize = 1;
    constexpr int kType = 2;
    constexpr int kDate = 3;
    std::vector<QStringList> values(kDate + 1);
    const QLocale locale = QLocale::system();
    values[kSize] << locale.formattedDataSize(1023 * 1024 + 1013);  // 1023.99 KiB
    // A file's type is the comment of its MIME type, or the type's name.
    if (const QAbstractFileIconProvider* types = files.iconProvider())
        values[kType] << types->type(QFileInfo(QDir::tempPath()));
    static const QRegularExpression extension(QStringLiteral("\\*\\.(\\w+)"));
    const QMimeDatabase mimeTypes;
    for (const QString& filter : files.nameFilters())
        for (auto match = extension.globalMatch(filter); match.hasNext();) {
            const QMimeType type = mimeTypes.mimeTypeForFile(QLatin1String("x.") + match.next().captured(1),
                                                             QMimeDatabase::MatchExtension);
            values[kType] << (type.comment().isEmpty() ? type.name() : type.comment());
        }
    // Two figures of hours on a 12-hour clock too, morning and evening.
    for (int month = 1; month <= 12; ++month)
        for (const QTime time : {QTime(10, 58, 58), QTime(22, 58, 58)})
            values[kDate] << locale.toString(QDateTime(QDate(2026, month, 28), time), QLocale::ShortFormat);
    return values;
}

// Qt sizes the columns of the list of files for English words in its own
// font, and a longer heading or value is cut ("Dernière modification", a
// date "17 Dec …8:49:14"). A column too narrow for its heading or for the
// values it shows is widened to them, with the margins a cell leaves round
// its text, and the dialog by as much, so the names keep their room; a
// column already wider, as the user left it, stays.
void FitColumns(QFileDialog& files)
{
    auto* view = files.findChild<QTreeView*>();
    if (!view)
        return;
    QHeaderView* header = view->header();
    const std::vector<QStringList> values = WidestValues(files);
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    // A cell's text is laid out at fractional advances and its width rounded
    // up, which a sum of whole-pixel advances can fall short of.
    const QFontMetricsF valueMetrics(view->font());
    int grown = 0;
    for (int column = 0; column < header->count(); ++column) {
        int needed = header->sectionSizeHint(column);
        if (column < static_cast<int>(values.size()))
            for (const QString& value : values[static_cast<std::size_t>(column)])
                needed = std::max(needed, qCeil(valueMetrics.horizontalAdvance(value)) + margins);
        if (!header->isSectionHidden(column) && header->sectionSize(column) < needed) {
            grown += needed - header->sectionSize(column);
            header->resizeSection(column, needed);
        }
    }
    // Never wider than the screen, where a scroll bar then shows the rest.
    const QScreen* screen = files.parentWidget() ? files.parentWidget()->screen() : files.screen();
    const int widest = std::max(files.width(), screen->availableGeometry().width());
    if (grown > 0)
        files.resize(std::min(files.width() + grown, widest), files.height());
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
    FitColumns(files);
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

// Texts of the file dialog that Qt 6.4's French catalogue lacks, having
// kept them under Qt 5's names: the type of a folder, a drive, a link or an
// unknown entry in the list of files, which would read "Folder" beside
// "image PNG" and "Dernière modification".
class FrenchGaps : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        static const std::pair<const char*, const char*> kTypes[] = {{"Folder", "Dossier"},
                                                                     {"Drive", "Lecteur"},
                                                                     {"Shortcut", "Raccourci"},
                                                                     {"Unknown", "Inconnu"}};
        for (const auto& [english, french] : kTypes)
            if (qstrcmp(sourceText, english) == 0)
                return QString::fromUtf8(french);
        return {};
    }
};

}  // namespace

bool LoadQtTranslations()
{
    // Called again, it puts its translators in place of those before.
    static QPointer<QTranslator> installed;
    static QPointer<QTranslator> gaps;
    delete installed.data();
    delete gaps.data();
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // Qt asks the translator installed last first: Qt's own, once it has
    // these texts, answers before the gaps do.
    if (translator->language().startsWith(QLatin1String("fr"))) {
        gaps = new FrenchGaps(QCoreApplication::instance());
        QCoreApplication::installTranslator(gaps);
    }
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
