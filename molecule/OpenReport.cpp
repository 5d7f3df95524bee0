// The status bar's account of a molecule opened.
#include "molecule/OpenReport.h"
#include "platform/system/SysUtils.h"

namespace {

// A count and its noun, singular for 0 and 1 as French has it.
std::string Counted(std::int64_t count, const std::string& one, const std::string& many)
{
    return IntToStr(static_cast<long long>(count)) + " " + (count > 1 ? many : one);
}

}  // namespace

std::string Molecules(std::int64_t count)
{
    return Counted(count, "molécule", "molécules");
}

std::string OpenReport(const chem::ReadResult& result)
{
    const chem::ReadReport& report = result.report;
    std::string text;
    if (report.records > 1)
        text = "molécule " + IntToStr(static_cast<long long>(report.record)) + " sur " +
               IntToStr(static_cast<long long>(report.records)) + " : ";
    text += Counted(result.skeleton.carbons, "carbone", "carbones") + ", " +
            Counted(static_cast<std::int64_t>(result.skeleton.bonds.size()), "liaison", "liaisons");
    std::string dropped;
    auto add = [&dropped](const std::string& part) { dropped += (dropped.empty() ? "" : ", ") + part; };
    if (const std::int64_t others = report.otherAtoms + report.hydrogens; others > 0) {
        std::string part = Counted(others, "atome autre que le carbone ignoré", "atomes autres que le carbone ignorés");
        if (report.hydrogens > 0 && report.otherAtoms > 0)
            part += " (dont " + Counted(report.hydrogens, "hydrogène", "hydrogènes") + ")";
        else if (report.hydrogens > 0)
            part = Counted(report.hydrogens, "atome d'hydrogène ignoré", "atomes d'hydrogène ignorés");
        add(part);
    }
    if (report.multipleBonds > 0)
        add(Counted(report.multipleBonds, "liaison multiple comptée simple", "liaisons multiples comptées simples"));
    if (report.numberedByMaps)
        add("carbones numérotés comme dans le fichier");
    if (!dropped.empty())
        text += " ; " + dropped;
    return text;
}
