// The skeletal formula: its layout off the window's thread, its drawing and
// its description.
#include "layout/Formula.h"
#include "platform/system/Background.h"
#include "platform/system/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

chem::Skeleton ChemSkeleton(const TList<Bond>& bonds, std::int32_t carbons)
{
    chem::Skeleton skeleton;
    skeleton.carbons = carbons;
    skeleton.bonds.reserve(static_cast<std::size_t>(bonds.Count()));
    for (TListIndex i = 0; i < bonds.Count(); ++i)
        skeleton.bonds.emplace_back(bonds[i]->first, bonds[i]->second);
    return skeleton;
}

bool HasMoreCarbonsThan(const chem::Skeleton& skeleton, std::int64_t limit)
{
    if (skeleton.carbons > limit)
        return true;
    const std::int64_t counted = std::max<std::int64_t>(skeleton.carbons, 0);
    std::unordered_set<std::int64_t> above;
    for (const auto& [first, second] : skeleton.bonds)
        for (const std::int64_t carbon : {first, second})
            if (carbon > counted && above.insert(carbon).second &&
                static_cast<std::int64_t>(above.size()) > limit - counted)
                return true;
    return false;
}

namespace {

// What the label of a carbon and the text lines are measured with: the
// height of a line of the window's font.
constexpr int kLineHeight = 13;
constexpr int kTextMargin = 8;
// Room around the formula for the numbers at its edges.
constexpr double kFitMargin = 18;
constexpr double kShortestBond = 12;
constexpr double kLongestBond = 40;
// The chemistry engine's bond length, for a formula without bonds.
constexpr double kEngineBond = 1.5;

std::string Counted(std::size_t count, const char* noun)
{
    return IntToStr(static_cast<long long>(count)) + " " + noun + (count > 1 ? "s" : "");
}

}  // namespace

// The layout as the paint reads it: the vertices in increasing carbon order,
// in ångströms with y upward, and for each the way its number goes.
struct SkeletalFormula::Drawn {
    std::vector<std::int64_t> carbons;
    std::vector<chem::Point> at;
    std::vector<chem::Point> away;  // a unit vector
    std::vector<std::vector<chem::Point>> around;  // each vertex's bonds, unit vectors
    std::vector<std::pair<std::size_t, std::size_t>> bonds;  // vertices
    double bondLength = kEngineBond;
    chem::Point low, high;  // the box of the vertices
};

namespace {

// The number of a carbon goes opposite the mean direction of its bonds.
// Where they cancel out (a straight chain, a cross), it goes into the widest
// gap between them; an isolated carbon has it above.
chem::Point AwayFromBonds(const std::vector<double>& angles)
{
    if (angles.empty())
        return {0, 1};
    double sx = 0, sy = 0;
    for (const double angle : angles) {
        sx += std::cos(angle);
        sy += std::sin(angle);
    }
    const double length = std::hypot(sx, sy);
    if (length > 0.2 * static_cast<double>(angles.size()))
        return {-sx / length, -sy / length};
    std::vector<double> sorted = angles;
    std::sort(sorted.begin(), sorted.end());
    double widest = -1, middle = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const double from = sorted[i];
        const double to = i + 1 < sorted.size() ? sorted[i + 1] : sorted[0] + 2 * M_PI;
        if (to - from > widest + 1e-9) {
            widest = to - from;
            middle = (from + to) / 2;
        }
    }
    return {std::cos(middle), std::sin(middle)};
}

// How far along away the middle of a number's box (of these half sizes) goes
// from its vertex: far enough for the box to clear the vertex, and the bonds
// that leave the vertex on its side, as those of a crowded carbon do.
double LabelReach(chem::Point away, const std::vector<chem::Point>& bonds, double halfWidth, double halfHeight)
{
    const auto extent = [&](chem::Point way) { return std::abs(way.x) * halfWidth + std::abs(way.y) * halfHeight; };
    double reach = extent(away) + 2;
    for (const chem::Point& bond : bonds) {
        const double along = away.x * bond.x + away.y * bond.y;
        if (along <= 0)
            continue;  // the bond goes the other way
        const double aside = std::abs(away.x * bond.y - away.y * bond.x);
        const double clear = (extent({-bond.y, bond.x}) + 1) / std::max(aside, 0.3);
        reach = std::max(reach, std::min(clear, 3 * extent(away) + 2));
    }
    return reach;
}

}  // namespace

SkeletalFormula::SkeletalFormula() = default;
SkeletalFormula::~SkeletalFormula() = default;

void SkeletalFormula::Clear()
{
    ++request_;
    state_ = State::Empty;
    drawn_.reset();
    reason_.clear();
}

void SkeletalFormula::Refuse(std::string reason)
{
    state_ = State::Refused;
    drawn_.reset();
    reason_ = std::move(reason);
}

void SkeletalFormula::LayOut(chem::Skeleton skeleton, TControl* owner, std::function<void()> arrived)
{
    Clear();
    const std::uint64_t request = request_;
    // Both checks take a sort at most, where the engine's layout beyond its
    // limit would take minutes: the reasons come at once, without a thread.
    // Past the limit the engine says why before it lays anything out.
    if (HasMoreCarbonsThan(skeleton, chem::kDepictionLimit)) {
        Refuse(chem::DepictSkeleton(skeleton).error);
        return;
    }
    if (std::string problem = chem::HydrocarbonProblem(skeleton); !problem.empty()) {
        Refuse(std::move(problem));
        return;
    }
    state_ = State::Laying;
    auto drawn = std::make_shared<std::shared_ptr<const Drawn>>();
    auto reason = std::make_shared<std::string>();
    RunInBackground(
        owner,
        [skeleton = std::move(skeleton), drawn, reason] {
            try {
                chem::Depiction depiction = chem::DepictSkeleton(skeleton);
                if (!depiction.made)
                    *reason = depiction.error;
                else
                    *drawn = MakeDrawn(skeleton, depiction);
            } catch (const std::bad_alloc&) {
                *reason = "Pas de formule : mémoire insuffisante.";
            }
        },
        [this, request, drawn, reason, arrived = std::move(arrived)] {
            if (request != request_)
                return;  // a later skeleton has its own layout on the way
            if (*drawn) {
                state_ = State::Drawn;
                drawn_ = *drawn;
            } else {
                Refuse(*reason);
            }
            arrived();
        });
}

std::shared_ptr<const SkeletalFormula::Drawn> SkeletalFormula::MakeDrawn(const chem::Skeleton& skeleton,
                                                                          chem::Depiction& depiction)
{
    auto drawn = std::make_shared<SkeletalFormula::Drawn>();
    std::sort(depiction.points.begin(), depiction.points.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [carbon, at] : depiction.points) {
        drawn->carbons.push_back(carbon);
        drawn->at.push_back(at);
    }
    const auto vertexOf = [&drawn](std::int64_t carbon) {
        const auto found = std::lower_bound(drawn->carbons.begin(), drawn->carbons.end(), carbon);
        return found != drawn->carbons.end() && *found == carbon
                   ? std::optional<std::size_t>(static_cast<std::size_t>(found - drawn->carbons.begin()))
                   : std::nullopt;
    };
    std::vector<std::vector<double>> angles(drawn->at.size());
    double lengths = 0;
    for (const auto& [first, second] : skeleton.bonds) {
        const std::optional<std::size_t> a = vertexOf(first), b = vertexOf(second);
        if (!a || !b)
            continue;  // the engine places every carbon a bond names
        drawn->bonds.emplace_back(*a, *b);
        const double dx = drawn->at[*b].x - drawn->at[*a].x;
        const double dy = drawn->at[*b].y - drawn->at[*a].y;
        lengths += std::hypot(dx, dy);
        angles[*a].push_back(std::atan2(dy, dx));
        angles[*b].push_back(std::atan2(-dy, -dx));
    }
    if (!drawn->bonds.empty() && lengths > 0)
        drawn->bondLength = lengths / static_cast<double>(drawn->bonds.size());
    for (const std::vector<double>& around : angles) {
        drawn->away.push_back(AwayFromBonds(around));
        std::vector<chem::Point>& ways = drawn->around.emplace_back();
        for (const double angle : around)
            ways.push_back({std::cos(angle), std::sin(angle)});
    }
    if (!drawn->at.empty()) {
        drawn->low = drawn->high = drawn->at[0];
        for (const chem::Point& p : drawn->at) {
            drawn->low = {std::min(drawn->low.x, p.x), std::min(drawn->low.y, p.y)};
            drawn->high = {std::max(drawn->high.x, p.x), std::max(drawn->high.y, p.y)};
        }
    }
    return drawn;
}

void SkeletalFormula::Paint(TCanvas& canvas, int width, int height) const
{
    switch (state_) {
    case State::Empty:
        return;
    case State::Laying:
        PaintLines(canvas, "Mise en page de la formule…", width);
        return;
    case State::Refused:
        PaintLines(canvas, reason_, width);
        return;
    case State::Drawn:
        break;
    }
    const Drawn& drawn = *drawn_;
    if (drawn.at.empty())
        return;
    // Pixels per ångström: the formula fits the area less the margin, unless
    // its bonds would then be too short to read or longer than a textbook's.
    const double spanX = drawn.high.x - drawn.low.x;
    const double spanY = drawn.high.y - drawn.low.y;
    double fit = kLongestBond / drawn.bondLength;
    if (spanX > 0)
        fit = std::min(fit, (width - 2 * kFitMargin) / spanX);
    if (spanY > 0)
        fit = std::min(fit, (height - 2 * kFitMargin) / spanY);
    const double scale = std::max(fit, kShortestBond / drawn.bondLength);
    const double originX = width / 2.0 - (drawn.low.x + drawn.high.x) / 2 * scale;
    const double originY = height / 2.0 + (drawn.low.y + drawn.high.y) / 2 * scale;
    const auto pixelX = [&](double x) { return static_cast<int>(std::lround(originX + x * scale)); };
    const auto pixelY = [&](double y) { return static_cast<int>(std::lround(originY - y * scale)); };

    for (const auto& [a, b] : drawn.bonds) {
        canvas.MoveTo(pixelX(drawn.at[a].x), pixelY(drawn.at[a].y));
        canvas.LineTo(pixelX(drawn.at[b].x), pixelY(drawn.at[b].y));
    }
    // The numbers come after every line: their background would hide a
    // line drawn after them.
    const unsigned align = SetTextAlign(canvas.Handle(), TA_CENTER);
    for (std::size_t v = 0; v < drawn.at.size(); ++v) {
        const std::string text = IntToStr(static_cast<long long>(drawn.carbons[v]));
        const chem::Point away = drawn.away[v];
        const double reach = LabelReach(away, drawn.around[v], canvas.TextWidth(text) / 2.0, kLineHeight / 2.0);
        const double x = originX + drawn.at[v].x * scale + away.x * reach;
        const double y = originY - drawn.at[v].y * scale - away.y * reach;
        canvas.TextOut(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y - kLineHeight / 2.0)), text);
    }
    SetTextAlign(canvas.Handle(), align);
}

// The text broken between words to the area's width, a word longer than
// that on a line of its own.
void SkeletalFormula::PaintLines(TCanvas& canvas, const std::string& text, int width) const
{
    const unsigned align = SetTextAlign(canvas.Handle(), TA_LEFT | TA_TOP);
    const int room = width - 2 * kTextMargin;
    int y = kTextMargin;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, end - at);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && canvas.TextWidth(longer) > room) {
            canvas.TextOut(kTextMargin, y, line);
            y += kLineHeight + 2;
            line = word;
        } else {
            line = longer;
        }
        at = end + 1;
    }
    if (!line.empty())
        canvas.TextOut(kTextMargin, y, line);
    SetTextAlign(canvas.Handle(), align);
}

std::string SkeletalFormula::Description() const
{
    switch (state_) {
    case State::Empty:
        return "Formule topologique : aucun squelette chargé.";
    case State::Laying:
        return "Formule topologique : mise en page en cours.";
    case State::Refused:
        return "Formule topologique : aucune. " + reason_;
    case State::Drawn:
        break;
    }
    return "Formule topologique : " + Counted(drawn_->carbons.size(), "carbone") + ", " +
           Counted(drawn_->bonds.size(), "liaison") + ".";
}
