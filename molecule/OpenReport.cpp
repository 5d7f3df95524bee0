// The status bar's account of a molecule opened.
#include "molecule/OpenReport.h"
#include "app/Counted.h"
#include "platform/system/SysUtils.h"

std::string Molecules(std::int64_t count)
{
    return Counted(count, "molécule", "molécules");
}

std::string OpenReport(const std::string& source, const chem::ReadResult& result)
{
    // The status bar shows some sixty characters: what was left out comes
    // first, and the counts, which the page shows anyway, only when nothing was.
    const chem::ReadReport& report = result.report;
    std::string text;
    auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    if (report.otherAtoms > 0 && report.hydrogens > 0)
        add(Counted(report.otherAtoms + report.hydrogens, "atome ignoré", "atomes ignorés") + " (" +
            Counted(report.otherAtoms, "autre que le carbone", "autres que le carbone") + ", " +
            Counted(report.hydrogens, "hydrogène", "hydrogènes") + ")");
    else if (report.otherAtoms > 0)
        add(Counted(report.otherAtoms, "atome autre que le carbone ignoré", "atomes autres que le carbone ignorés"));
    else if (report.hydrogens > 0)
        add(Counted(report.hydrogens, "hydrogène ignoré", "hydrogènes ignorés"));
    if (report.multipleBonds > 0)
        add(Counted(report.multipleBonds, "liaison multiple comptée simple", "liaisons multiples comptées simples"));
    if (report.numberedByMaps)
        add("numéros du fichier gardés");
    if (text.empty())
        text = Counted(result.skeleton.carbons, "carbone", "carbones") + ", " +
               Counted(static_cast<std::int64_t>(result.skeleton.bonds.size()), "liaison", "liaisons");
    if (report.records > 1)
        return source + ", molécule " + IntToStr(static_cast<long long>(report.record)) + " sur " +
               IntToStr(static_cast<long long>(report.records)) + " : " + text;
    return source + " : " + text;
}
