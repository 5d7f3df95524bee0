// The remark on a typed name that is not the preferred one: the skeleton it
// built is named by the namer, and the typed name's choices (its parent, its
// substituents on it, their locants, their order and their spellings) are put
// against the preferred name's, rule after rule, until one differs.
//
// The rules that choose the chain and its numbering compare names built from
// the preferred prefixes: each substituent the typed name cites on its parent
// is named as the namer names it, alone on a cyclopropane (a ring is always
// the parent, so the namer's name is that prefix and the ring's).
#include "naming/NameParser.h"

#include "naming/Engine.h"
#include "naming/Explain.h"
#include "naming/NameTree.h"
#include "naming/Prefixes.h"
#include "naming/Skeleton.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>

namespace naming {
namespace {

using Bonds = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
using Substituents = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

std::string Num(std::uint64_t n) { return std::to_string(n); }

// (Appended, not summed: GCC 12 warns falsely of overlapping copies in "{" + text.)
std::string Joined(const std::vector<std::uint32_t>& numbers)
{
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i)
            text += ',';
        text += Num(numbers[i]);
    }
    return text;
}
std::string Set(const std::vector<std::uint32_t>& numbers)
{
    std::string text = "{";
    text += Joined(numbers);
    text += '}';
    return text;
}

// A lone carbon, which no bond gives, is named from its graph.
SkeletonName NameBuilt(std::uint32_t carbons, const Bonds& bonds)
{
    if (carbons != 1)
        return NameSkeleton(bonds, carbons);
    Graph graph;
    graph.label = {1};
    graph.start = {0, 0};
    const Outcome outcome = NameGraph(graph);
    SkeletonName name;
    name.named = outcome.named;
    name.english.name = outcome.name.en;
    name.french.name = outcome.name.fr;
    for (const Text& reason : outcome.reasons) {
        name.english.reasons.push_back(reason.en);
        name.french.reasons.push_back(reason.fr);
    }
    return name;
}

Text ParentName(const ParsedNode& node)
{
    Text name = node.ring ? Text{"cyclo", "cyclo"} : Text{};
    name += AlkaneStem(node.length);
    name += "ane";
    return name;
}

// The key of a stretch of a typed name, with or without the "e" of its
// French "-yle" endings.
std::string KeyOf(const NameTree& tree, std::uint32_t begin, std::uint32_t end, bool withFrenchEndings)
{
    std::string key;
    for (std::uint32_t i = begin; i < end; ++i) {
        const char c = tree.folded.text[i];
        if (c == ' ' || c == '-')
            continue;
        if (!withFrenchEndings && std::binary_search(tree.frenchEndings.begin(), tree.frenchEndings.end(), i))
            continue;
        key.push_back(c);
    }
    return key;
}

std::uint32_t GroupEnd(const ParsedGroup& group) { return group.innerEnd + (group.enclosed ? 1u : 0u); }

class Remarker {
public:
    Remarker(const NameTree& typed, const SkeletonName& name) : typed_(typed), name_(name) {}

    Text Rule();

private:
    bool PreferredPrefixes();
    Evaluation Evaluate(const Substituents& substituents) const;
    Evaluation EvaluatePreferred() const;
    std::optional<Text> Counting();
    std::optional<Text> Spellings();
    std::optional<Text> Ordering() const;
    std::optional<Text> Citing() const;
    Text PreferredName() const { return {name_.english.name, name_.french.name}; }
    Text GroupText(std::uint32_t cls, bool locants) const;

    const NameTree& typed_;
    const SkeletonName& name_;
    NameTree preferred_;
    std::vector<std::unique_ptr<Prefix>> prefixes_;
    std::vector<const Prefix*> prefixOf_;
    std::map<std::uint32_t, std::uint32_t> classOfNode_;
    Substituents numbered_;  // the typed parent's substituents as (locant, class)
    bool named_ = false;     // every one of them has its preferred prefix
    Evaluation wanted_, asTyped_, bestOfChain_;
    Decided chain_ = Decided::SameName, numbering_ = Decided::SameName;
};

// Names each substituent cited on the typed parent as the namer would.
bool Remarker::PreferredPrefixes()
{
    const ParsedNode& root = typed_.nodes[typed_.root];
    std::map<std::string, std::uint32_t> classOfText;
    for (const auto& [locant, child] : root.instances) {
        if (!classOfNode_.count(child)) {
            ParsedNode ring;
            ring.ring = true;
            ring.length = 3;
            ring.instances = {{1, child}};
            ring.carbons = 3 + typed_.nodes[child].carbons;
            std::uint32_t carbons = 0;
            Bonds bonds;
            WriteBonds(typed_.nodes, ring, carbons, bonds);
            const SkeletonName name = NameSkeleton(bonds, carbons);
            Text text{name.english.name, name.french.name};
            const std::string parent = "cyclopropane";
            if (!name.named || text.en.size() <= parent.size() || text.fr.size() <= parent.size())
                return false;
            text.en.resize(text.en.size() - parent.size());
            text.fr.resize(text.fr.size() - parent.size());
            auto prefix = std::make_unique<Prefix>();
            const char first = text.en.front();
            const bool enclosed = first == '(' || first == '[' || first == '{';
            if (enclosed) {
                text.en = text.en.substr(1, text.en.size() - 2);
                text.fr = text.fr.substr(1, text.fr.size() - 2);
                prefix->kind = std::isdigit(static_cast<unsigned char>(text.en.front())) ? Prefix::Kind::Compound
                                                                                          : Prefix::Kind::Locanted;
                std::uint32_t depth = 0, open = 0;
                for (char c : text.en) {
                    if (c == '(' || c == '[' || c == '{')
                        depth = std::max(depth, ++open);
                    else if (c == ')' || c == ']' || c == '}')
                        --open;
                }
                prefix->depth = depth;
            } else if (text.en == "tert-butyl") {
                prefix->kind = Prefix::Kind::Tert;
            } else {
                prefix->multipliedInParentheses = StemReadsAsMultiplied(typed_.nodes[child].carbons);
            }
            prefix->text = text;
            prefix->key = SortKeyOf(text.en);
            auto [it, added] = classOfText.try_emplace(text.en, static_cast<std::uint32_t>(prefixOf_.size()));
            if (added) {
                prefixOf_.push_back(prefix.get());
                prefixes_.push_back(std::move(prefix));
            }
            classOfNode_[child] = it->second;
        }
        numbered_.emplace_back(locant, classOfNode_[child]);
    }
    named_ = true;
    return true;
}

Evaluation Remarker::Evaluate(const Substituents& substituents) const
{
    const ParsedNode& root = typed_.nodes[typed_.root];
    Evaluation e;
    e.substituents = static_cast<std::uint32_t>(substituents.size());
    for (const auto& entry : substituents)
        e.locants.push_back(entry.first);
    std::sort(e.locants.begin(), e.locants.end());
    e.citation = CitationOrder(substituents, prefixOf_);
    // A ring names one substituent, or the same one twice on every carbon, without locants.
    bool same = substituents.size() == 2 * root.length;
    for (const auto& entry : substituents)
        same = same && entry.second == substituents.front().second;
    const bool citeLocants = !(root.ring && (substituents.size() == 1 || same));
    PrefixPart part;
    Text failure;
    AssemblePrefixes(substituents, prefixOf_, citeLocants, part, failure);
    e.name = part.text;
    e.name += ParentName(root);
    return e;
}

Evaluation Remarker::EvaluatePreferred() const
{
    const ParsedNode& root = preferred_.nodes[preferred_.root];
    Evaluation e;
    e.substituents = static_cast<std::uint32_t>(root.instances.size());
    for (const auto& entry : root.instances)
        e.locants.push_back(entry.first);
    bool omitted = false;
    for (const ParsedGroup& group : root.groups) {
        omitted = omitted || group.locants.empty();
        std::vector<std::uint32_t> locants = group.locants;
        std::sort(locants.begin(), locants.end());
        e.citation.insert(e.citation.end(), locants.begin(), locants.end());
    }
    if (omitted)
        e.citation = e.locants;
    e.name = PreferredName();
    return e;
}

Text Remarker::GroupText(std::uint32_t cls, bool locants) const
{
    Substituents only;
    for (const auto& entry : numbered_)
        if (entry.second == cls)
            only.push_back(entry);
    PrefixPart part;
    Text failure;
    AssemblePrefixes(only, prefixOf_, locants, part, failure);
    return part.text;
}

// The rules that choose the parent and number it, as far as they count
// carbons, substituents and locants: the prefixes' names play no part yet.
std::optional<Text> Remarker::Counting()
{
    const ParsedNode& root = typed_.nodes[typed_.root];
    const ParsedNode& best = preferred_.nodes[preferred_.root];
    if (best.ring && !root.ring) {
        const Text ring = ParentName(best);
        return Text{"a ring is senior to a chain: " + ring.en, "un cycle prime sur une chaîne : " + ring.fr};
    }
    if (root.length < best.length) {
        const std::string n = Num(best.length);
        return Text{"longer principal chain: " + n + " carbons", "chaîne principale plus longue : " + n + " carbones"};
    }
    if (root.instances.size() < best.instances.size()) {
        const std::string a = Num(best.instances.size()), b = Num(root.instances.size());
        return Text{"principal chain with more substituents: " + a + " against " + b,
                    "chaîne principale avec plus de substituants : " + a + " contre " + b};
    }
    if (!PreferredPrefixes())
        return std::nullopt;
    wanted_ = EvaluatePreferred();
    asTyped_ = Evaluate(numbered_);
    bestOfChain_ = asTyped_;
    if (root.ring) {
        // One ring: the typed one, numbered otherwise.
        bestOfChain_ = wanted_;
    } else {
        Substituents reversed;
        for (auto it = numbered_.rbegin(); it != numbered_.rend(); ++it)
            reversed.emplace_back(root.length + 1 - it->first, it->second);
        Evaluation other = Evaluate(reversed);
        if (Lower(other, asTyped_))
            bestOfChain_ = std::move(other);
        // Another chain of the same length, better in its best numbering.
        chain_ = Compare(wanted_, bestOfChain_);
        if (chain_ == Decided::LocantSet)
            return Text{"principal chain with lower locants: " + Set(wanted_.locants) + " lower than " + Set(bestOfChain_.locants),
                        "chaîne principale aux locants plus bas : " + Set(wanted_.locants) + " plus bas que " +
                            Set(bestOfChain_.locants)};
    }
    numbering_ = Compare(bestOfChain_, asTyped_);
    if (chain_ == Decided::SameName && numbering_ == Decided::LocantSet)
        return Text{"numbering: locants " + Set(bestOfChain_.locants) + " lower than " + Set(asTyped_.locants),
                    "numérotation : locants " + Set(bestOfChain_.locants) + " plus bas que " + Set(asTyped_.locants)};
    return std::nullopt;
}

// The same rules where they compare the prefixes' names: the locants in
// order of citation, then the whole name in alphanumerical order.
std::optional<Text> Remarker::Ordering() const
{
    switch (chain_) {
    case Decided::CitationOrder:
        return Text{"principal chain with lower locants in order of citation: " + Joined(wanted_.citation) +
                        " lower than " + Joined(bestOfChain_.citation),
                    "chaîne principale aux locants plus bas dans l'ordre de citation : " + Joined(wanted_.citation) +
                        " plus bas que " + Joined(bestOfChain_.citation)};
    case Decided::Alphanumerical:
        return Text{"principal chain giving the name first in alphanumerical order: " + wanted_.name.en + " before " +
                        bestOfChain_.name.en,
                    "chaîne principale donnant le nom premier dans l'ordre alphanumérique : " + wanted_.name.fr +
                        " avant " + bestOfChain_.name.fr};
    default:
        break;
    }
    switch (numbering_) {
    case Decided::CitationOrder:
        return Text{"numbering: with the same locants " + Set(asTyped_.locants) + ", locants in order of citation " +
                        Joined(bestOfChain_.citation) + " lower than " + Joined(asTyped_.citation),
                    "numérotation : à locants égaux " + Set(asTyped_.locants) + ", locants dans l'ordre de citation " +
                        Joined(bestOfChain_.citation) + " plus bas que " + Joined(asTyped_.citation)};
    case Decided::Alphanumerical:
        return Text{"numbering: the name first in alphanumerical order: " + bestOfChain_.name.en + " before " +
                        asTyped_.name.en,
                    "numérotation : nom premier dans l'ordre alphanumérique : " + bestOfChain_.name.fr + " avant " +
                        asTyped_.name.fr};
    default:
        return std::nullopt;
    }
}

// The parent's word and each prefix's, against the preferred ones.
std::optional<Text> Remarker::Spellings()
{
    const ParsedNode& root = typed_.nodes[typed_.root];
    const ParsedNode& best = preferred_.nodes[preferred_.root];
    const Text preferred = PreferredName();
    const std::string parent = typed_.Typed(root.wordBegin, root.wordEnd);
    switch (root.spelling) {
    case Spelling::Retained:
        return Text{parent + " is no longer the preferred name: " + preferred.en,
                    parent + " n'est plus le nom préféré : " + preferred.fr};
    case Spelling::OlderTerm: {
        const Text word = ParentName(best);
        return Text{parent + " is no longer the preferred name: " + word.en, parent + " n'est plus le nom préféré : " + word.fr};
    }
    case Spelling::Normal: {
        const Text word = ParentName(best);
        return Text{parent + " is not the preferred name: " + word.en, parent + " n'est pas le nom préféré : " + word.fr};
    }
    default:
        break;
    }
    for (const ParsedGroup& group : root.groups) {
        if (group.implicit)
            continue;
        const Prefix& prefix = *prefixOf_[classOfNode_.at(group.node)];
        const std::string word = typed_.Typed(group.innerBegin, group.innerEnd);
        const std::string key = ComparisonKey(prefix.text.en);
        if (KeyOf(typed_, group.innerBegin, group.innerEnd, true) == key)
            continue;
        if (KeyOf(typed_, group.innerBegin, group.innerEnd, false) == key)
            return Text{"in a name, " + word + " drops the final e of -yle: " + prefix.text.fr,
                        "dans un nom, " + word + " perd le e final de -yle : " + prefix.text.fr};
        const ParsedNode& node = typed_.nodes[group.node];
        const bool older = node.spelling == Spelling::Retained || node.spelling == Spelling::OlderTerm ||
                           (!node.ring && node.attach == 1 && !node.instances.empty() && node.instances[0].first == 1);
        if (older)
            return Text{word + " is no longer the preferred name: " + prefix.text.en,
                        word + " n'est plus le nom préféré : " + prefix.text.fr};
        return Text{word + " is not the preferred name: " + prefix.text.en,
                    word + " n'est pas le nom préféré : " + prefix.text.fr};
    }
    return std::nullopt;
}

// With the parent, its numbering and the prefixes right: how they are cited.
std::optional<Text> Remarker::Citing() const
{
    const ParsedNode& root = typed_.nodes[typed_.root];
    const ParsedNode& best = preferred_.nodes[preferred_.root];
    const Text preferred = PreferredName();
    const bool bestOmits = !best.groups.empty() && best.groups[0].locants.empty();
    std::vector<const ParsedGroup*> groups;
    std::vector<std::uint32_t> classes;
    std::vector<bool> cited(prefixOf_.size(), false);
    for (const ParsedGroup& group : root.groups) {
        if (group.implicit)
            continue;
        const std::uint32_t cls = classOfNode_.at(group.node);
        if (cited[cls]) {
            const Text once = GroupText(cls, !bestOmits);
            return Text{"each prefix is cited once, with a multiplying prefix: " + once.en,
                        "chaque préfixe est cité une fois, avec un préfixe multiplicatif : " + once.fr};
        }
        cited[cls] = true;
        groups.push_back(&group);
        classes.push_back(cls);
    }
    // The preferred name cites the same prefixes in alphanumerical order.
    std::vector<std::uint32_t> order = classes;
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return ComparePrefixes(*prefixOf_[a], *prefixOf_[b]) < 0; });
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] != classes[i]) {
            const Text& first = prefixOf_[order[i]]->text;
            const Text& then = prefixOf_[classes[i]]->text;
            return Text{"alphabetical order: " + first.en + " before " + then.en,
                        "ordre alphabétique : " + first.fr + " avant " + then.fr};
        }
    }
    // Locants: all cited, but none for one substituent on a ring.
    for (const ParsedGroup* group : groups) {
        if (group->locants.empty() && !bestOmits)
            return Text{"every locant is cited: " + preferred.en, "tous les locants sont cités : " + preferred.fr};
        if (!group->locants.empty() && bestOmits) {
            if (best.instances.size() == 1)
                return Text{"one substituent on a ring takes no locant: " + preferred.en,
                            "un seul substituant sur un cycle ne prend pas de locant : " + preferred.fr};
            return Text{"a ring with the same prefix twice on every carbon takes no locants: " + preferred.en,
                        "un cycle qui porte le même préfixe deux fois sur chaque carbone ne prend pas de locants : " + preferred.fr};
        }
        if (!std::is_sorted(group->locants.begin(), group->locants.end())) {
            std::vector<std::uint32_t> sorted = group->locants;
            std::sort(sorted.begin(), sorted.end());
            return Text{"locants in increasing order: " + Joined(sorted), "locants dans l'ordre croissant : " + Joined(sorted)};
        }
    }
    // Multiplying prefixes and enclosing marks.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const ParsedGroup& group = *groups[i];
        const Text written = GroupText(classes[i], false);
        if (KeyOf(typed_, group.prefixBegin, GroupEnd(group), true) != ComparisonKey(written.en))
            return Text{"the prefix is written " + written.en, "le préfixe s'écrit " + written.fr};
    }
    return std::nullopt;
}

Text Remarker::Rule()
{
    const Text preferred = PreferredName();
    const Text written{"written: " + preferred.en, "s'écrit : " + preferred.fr};
    Text failure;
    if (!ParseTree(preferred.en, preferred_, failure))
        return written;
    if (auto rule = Counting())
        return *rule;
    if (!named_)
        return written;
    if (auto rule = Spellings())
        return *rule;
    if (auto rule = Ordering())
        return *rule;
    if (auto rule = Citing())
        return *rule;
    return written;
}

}  // namespace
}  // namespace naming

NameReading ReadName(std::string_view utf8)
{
    NameReading reading;
    naming::NameTree tree;
    if (!naming::ParseInto(utf8, tree, reading.parsed))
        return reading;
    reading.name = naming::NameBuilt(reading.parsed.carbons, reading.parsed.bonds);
    if (!reading.name.named) {
        const std::string& en = reading.name.english.reasons.front();
        const std::string& fr = reading.name.french.reasons.front();
        reading.englishRule = en;
        reading.frenchRule = fr;
        reading.englishRemark = "No preferred name: " + en;
        reading.frenchRemark = "Pas de nom préféré : " + fr;
        return reading;
    }
    if (naming::ComparisonKey(utf8) == naming::ComparisonKey(reading.name.english.name)) {
        reading.preferred = true;
        return reading;
    }
    naming::Remarker remarker(tree, reading.name);
    const naming::Text rule = remarker.Rule();
    reading.englishRule = rule.en;
    reading.frenchRule = rule.fr;
    reading.englishRemark = "Preferred name: " + reading.name.english.name + " (" + rule.en + ").";
    reading.frenchRemark = "Nom préféré : " + reading.name.french.name + " (" + rule.fr + ").";
    return reading;
}
