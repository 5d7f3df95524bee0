#include "naming/Namer.h"

#include "naming/Engine.h"
#include "naming/Skeleton.h"

#include <algorithm>

SkeletonName NameSkeleton(std::span<const std::pair<std::uint32_t, std::uint32_t>> bonds,
                          std::int64_t declaredCarbons)
{
    SkeletonName result;
    naming::Failure failure;
    std::size_t carbons = 0;
    if (auto graph = naming::BuildGraph(bonds, failure)) {
        carbons = graph->Size();
        const naming::Outcome outcome = naming::NameGraph(*graph);
        result.named = outcome.named;
        result.english.name = outcome.name.en;
        result.french.name = outcome.name.fr;
        for (const naming::Text& reason : outcome.reasons) {
            result.english.reasons.push_back(reason.en);
            result.french.reasons.push_back(reason.fr);
        }
    } else {
        result.english.reasons.push_back(failure.en);
        result.french.reasons.push_back(failure.fr);
        // The carbons the bonds name, when they could be counted.
        std::vector<std::uint32_t> labels;
        labels.reserve(bonds.size() * 2);
        for (const auto& [a, b] : bonds) {
            labels.push_back(a);
            labels.push_back(b);
        }
        std::sort(labels.begin(), labels.end());
        carbons = static_cast<std::size_t>(std::unique(labels.begin(), labels.end()) - labels.begin());
    }
    if (declaredCarbons != static_cast<std::int64_t>(carbons)) {
        const std::string declared = std::to_string(declaredCarbons);
        const std::string named = std::to_string(carbons);
        result.english.remarks.push_back("Nc is " + declared + " but the bonds name " + named +
                                         (carbons == 1 ? " carbon." : " carbons."));
        result.french.remarks.push_back("Nc vaut " + declared + " mais les liaisons nomment " + named +
                                        (carbons == 1 ? " carbone." : " carbones."));
    }
    return result;
}
