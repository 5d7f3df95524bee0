#include "naming/Engine.h"

#include "naming/ChainChoice.h"
#include "naming/Explain.h"
#include "naming/Prefixes.h"
#include "naming/Ring.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace naming {
namespace {

using Substituents = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

Text TooLong(const char* what_en, const char* what_fr, std::size_t carbons)
{
    const std::string n = std::to_string(carbons);
    return {std::string(what_en) + " has " + n + " carbons: IUPAC numerical terms stop at 9,999.",
            std::string(what_fr) + " a " + n + " carbones : les termes numériques de l'UICPA s'arrêtent à 9 999."};
}

class Engine {
public:
    explicit Engine(const Graph& graph) : graph_(graph) {}

    Outcome Run();

private:
    // How the parent of a chain is spelled after its prefixes.
    struct Parent {
        Text stem;            // "hexane", "hexan-2-yl", "cyclohexane"
        bool citeLocants = true;
    };

    bool Named(const Substituents& substituents, std::vector<std::uint32_t>& demand) const;
    bool NameClass(std::uint32_t cls, std::vector<std::uint32_t>& demand);
    bool NameMain(std::vector<std::uint32_t>& demand);
    bool Text(const Substituents& substituents, const Parent& parent, naming::Text& text, std::uint32_t& depth);
    Evaluation Evaluate(const Chain& chain, const Parent& parent, bool withNames);
    std::size_t Resolve(const ChainProblem& problem, const ChainChoice& choice, const Parent& parent);
    bool Demand(const ChainProblem& problem, const ChainChoice& choice, std::vector<std::uint32_t>& demand);
    void ExplainNumbering(Facts& facts, const Parent& parent, const std::vector<Chain>& others);
    bool NameAcyclic(std::vector<std::uint32_t>& demand);
    bool NameRing(std::vector<std::uint32_t>& demand);

    const Graph& graph_;
    Rooted tree_;
    std::unique_ptr<ChainChooser> chooser_;
    std::vector<std::uint32_t> ring_;
    Centre centre_;
    std::vector<std::unique_ptr<Prefix>> prefixes_;
    std::vector<const Prefix*> prefixOf_;
    Outcome outcome_;
    bool failed_ = false;
};

bool Engine::Named(const Substituents& substituents, std::vector<std::uint32_t>& demand) const
{
    const std::size_t before = demand.size();
    for (const auto& entry : substituents)
        if (!prefixOf_[entry.second])
            demand.push_back(entry.second);
    return demand.size() == before;
}

bool Engine::Text(const Substituents& substituents, const Parent& parent, naming::Text& text, std::uint32_t& depth)
{
    PrefixPart part;
    naming::Text failure;
    if (!AssemblePrefixes(substituents, prefixOf_, parent.citeLocants, part, failure)) {
        failed_ = true;
        outcome_.reasons = {failure};
        return false;
    }
    text = part.text;
    text += parent.stem;
    depth = part.depth;
    return true;
}

Evaluation Engine::Evaluate(const Chain& chain, const Parent& parent, bool withNames)
{
    Evaluation e;
    e.substituents = static_cast<std::uint32_t>(chain.substituents.size());
    for (const auto& entry : chain.substituents)
        e.locants.push_back(entry.first);
    std::vector<std::uint32_t> unnamed;
    if (withNames && Named(chain.substituents, unnamed)) {
        e.citation = CitationOrder(chain.substituents, prefixOf_);
        std::uint32_t depth = 0;
        Text(chain.substituents, parent, e.name, depth);
    }
    return e;
}

// The demand of a choice: every class the tied candidates carry when a name
// must tell them apart, else those of the one candidate.
bool Engine::Demand(const ChainProblem& problem, const ChainChoice& choice, std::vector<std::uint32_t>& demand)
{
    bool ready = true;
    for (const Candidate& candidate : choice.distinct)
        ready = Named(chooser_->Materialize(problem, candidate).substituents, demand) && ready;
    return ready;
}

// Lowest locants in order of citation, then the name first in
// alphanumerical order, among candidates the counting rules left equal.
std::size_t Engine::Resolve(const ChainProblem& problem, const ChainChoice& choice, const Parent& parent)
{
    if (choice.distinct.size() == 1)
        return 0;
    std::size_t best = 0;
    Evaluation bestEvaluation = Evaluate(chooser_->Materialize(problem, choice.distinct[0]), parent, true);
    for (std::size_t k = 1; k < choice.distinct.size(); ++k) {
        Evaluation e = Evaluate(chooser_->Materialize(problem, choice.distinct[k]), parent, true);
        if (Lower(e, bestEvaluation)) {
            best = k;
            bestEvaluation = std::move(e);
        }
    }
    return best;
}

bool Engine::NameClass(std::uint32_t cls, std::vector<std::uint32_t>& demand)
{
    const std::uint32_t w = tree_.classRep[cls];
    auto prefix = std::make_unique<Prefix>();
    std::uint32_t leaves = 0;
    for (std::uint32_t c : tree_.Children(w))
        leaves += tree_.ChildCount(c) == 0;
    if (leaves == 3) {
        prefix->text = {"tert-butyl", "tert-butyl"};
        prefix->kind = Prefix::Kind::Tert;
    } else {
        std::vector<std::uint32_t> heights;
        for (std::uint32_t c : tree_.Children(w))
            heights.push_back(tree_.height[c] + 1);
        std::sort(heights.rbegin(), heights.rend());
        heights.resize(2, 0);
        ChainProblem problem{{{w}}, heights[1], heights[0]};
        const std::uint32_t length = heights[0] + heights[1] + 1;
        if (length > kLargestTerm) {
            failed_ = true;
            outcome_.reasons = {TooLong("A substituent's chain", "La chaîne d'un substituant", length)};
            return true;
        }
        Parent parent;
        parent.stem = AlkaneStem(length);
        if (heights[1] == 0)
            parent.stem += "yl";
        else
            parent.stem += "an-" + std::to_string(heights[1] + 1) + "-yl";
        const ChainChoice choice = chooser_->Choose(problem);
        if (!Demand(problem, choice, demand))
            return false;
        const Chain chain = chooser_->Materialize(problem, choice.distinct[Resolve(problem, choice, parent)]);
        if (!Text(chain.substituents, parent, prefix->text, prefix->depth))
            return true;
        if (!chain.substituents.empty())
            prefix->kind = Prefix::Kind::Compound;
        else if (heights[1] > 0)
            prefix->kind = Prefix::Kind::Locanted;
        else
            prefix->multipliedInParentheses = StemReadsAsMultiplied(length);
    }
    prefix->key = SortKeyOf(prefix->text.en);
    prefixOf_[cls] = prefix.get();
    prefixes_.push_back(std::move(prefix));
    return true;
}

void Engine::ExplainNumbering(Facts& facts, const Parent& parent, const std::vector<Chain>& others)
{
    facts.numbering = Decided::OnlyOne;
    for (const Chain& other : others) {
        Evaluation e = Evaluate(other, parent, true);
        const Decided stage = Compare(facts.chosen, e);
        if (stage == Decided::SameName) {
            facts.numberingSameName = true;
        } else if (facts.numbering == Decided::OnlyOne || stage > facts.numbering ||
            (stage == facts.numbering && Lower(e, facts.otherNumbering))) {
            facts.numbering = stage;
            facts.otherNumbering = std::move(e);
        }
    }
}

bool Engine::NameAcyclic(std::vector<std::uint32_t>& demand)
{
    const std::uint32_t length = centre_.chainLength;
    ChainProblem problem;
    if (centre_.atoms.size() == 1) {
        problem = {{{centre_.atoms[0]}}, (length - 1) / 2, (length - 1) / 2};
    } else {
        problem = {{{centre_.atoms[0], centre_.atoms[1]}, {centre_.atoms[1], centre_.atoms[0]}},
                   length / 2 - 1, length / 2 - 1};
    }
    Parent parent;
    parent.stem = AlkaneStem(length);
    parent.stem += "ane";
    const ChainChoice choice = chooser_->Choose(problem);
    if (!Demand(problem, choice, demand))
        return false;
    const std::size_t winner = Resolve(problem, choice, parent);
    const Candidate& chosenCandidate = choice.distinct[winner];
    const Chain chain = chooser_->Materialize(problem, chosenCandidate);
    std::uint32_t depth = 0;
    if (!Text(chain.substituents, parent, outcome_.name, depth))
        return true;

    Facts facts;
    facts.length = length;
    for (std::uint32_t v : chain.atoms)
        facts.labels.push_back(graph_.label[v]);
    facts.longestChains = choice.longestChains;
    facts.chosen = Evaluate(chain, parent, true);

    // The chain against the best of the others of the same length.
    const auto ends = [&](const Candidate& c) {
        const auto& core = problem.cores[c.core];
        const std::uint32_t x = c.firstLeaf == kNone ? core.front() : c.firstLeaf;
        const std::uint32_t y = c.lastLeaf == kNone ? core.back() : c.lastLeaf;
        return std::pair<std::uint32_t, std::uint32_t>(std::min(x, y), std::max(x, y));
    };
    std::vector<Candidate> rivals = choice.alternatives;
    rivals.insert(rivals.end(), choice.distinct.begin(), choice.distinct.end());
    if (choice.sameNameOtherChain[winner].core != kNone)
        rivals.push_back(choice.sameNameOtherChain[winner]);
    // Each other chain in its own best numbering.
    facts.chain = Decided::OnlyOne;
    const CountKey chosenKey = chooser_->KeyOf(problem, chosenCandidate);
    std::map<std::pair<std::uint32_t, std::uint32_t>, Evaluation> bestOf;
    for (const Candidate& rival : rivals) {
        if (ends(rival) == ends(chosenCandidate))
            continue;
        const bool tied = chooser_->KeyOf(problem, rival) == chosenKey;
        Evaluation e = Evaluate(chooser_->Materialize(problem, rival), parent, tied);
        auto [it, added] = bestOf.try_emplace(ends(rival), e);
        if (!added && Lower(e, it->second))
            it->second = std::move(e);
    }
    for (auto& [key, e] : bestOf) {
        const Decided stage = Compare(facts.chosen, e);
        if (stage == Decided::SameName) {
            facts.chainSameName = true;
        } else if (facts.chain == Decided::OnlyOne || stage > facts.chain ||
                   (stage == facts.chain && Lower(e, facts.otherChain))) {
            facts.chain = stage;
            facts.otherChain = std::move(e);
        }
    }

    Chain reversed;
    reversed.atoms.assign(chain.atoms.rbegin(), chain.atoms.rend());
    for (auto it = chain.substituents.rbegin(); it != chain.substituents.rend(); ++it)
        reversed.substituents.emplace_back(length + 1 - it->first, it->second);
    ExplainNumbering(facts, parent, {reversed});
    outcome_.reasons = Explain(facts);
    outcome_.named = true;
    return true;
}

bool Engine::NameRing(std::vector<std::uint32_t>& demand)
{
    const std::uint32_t size = static_cast<std::uint32_t>(ring_.size());
    Substituents all;
    for (std::uint32_t v : ring_)
        for (std::uint32_t c : tree_.Children(v))
            all.emplace_back(0, tree_.cls[c]);
    if (!Named(all, demand))
        return false;
    const RingChoice choice = ChooseRingNumbering(tree_, ring_);
    Parent parent;
    parent.stem = {"cyclo", "cyclo"};
    parent.stem += AlkaneStem(size);
    parent.stem += "ane";
    // One substituent, or the same one twice on every atom, needs no locant.
    bool same = all.size() == 2 * size;
    for (const auto& entry : all)
        same = same && entry.second == all.front().second;
    parent.citeLocants = !(all.size() == 1 || same);

    std::size_t best = 0;
    std::vector<Chain> numbered;
    for (const RingNumbering& numbering : choice.distinct)
        numbered.push_back(NumberRing(tree_, ring_, numbering));
    Evaluation bestEvaluation = Evaluate(numbered[0], parent, true);
    for (std::size_t k = 1; k < numbered.size(); ++k) {
        Evaluation e = Evaluate(numbered[k], parent, true);
        if (Lower(e, bestEvaluation)) {
            best = k;
            bestEvaluation = std::move(e);
        }
    }
    if (failed_)
        return true;
    outcome_.name = bestEvaluation.name;

    Facts facts;
    facts.ring = true;
    facts.length = size;
    for (std::uint32_t v : numbered[best].atoms)
        facts.labels.push_back(graph_.label[v]);
    facts.chosen = bestEvaluation;
    std::vector<Chain> others;
    for (std::size_t k = 0; k < numbered.size(); ++k)
        if (k != best)
            others.push_back(numbered[k]);
    if (choice.hasRunnerUp)
        others.push_back(NumberRing(tree_, ring_, choice.runnerUp));
    if (choice.hasSameName[best])
        others.push_back(NumberRing(tree_, ring_, choice.sameName[best]));
    ExplainNumbering(facts, parent, others);
    outcome_.reasons = Explain(facts);
    outcome_.named = true;
    return true;
}

bool Engine::NameMain(std::vector<std::uint32_t>& demand)
{
    return ring_.empty() ? NameAcyclic(demand) : NameRing(demand);
}

Outcome Engine::Run()
{
    if (graph_.bondCount + 1 == graph_.Size()) {
        centre_ = FindCentre(graph_);
        if (centre_.chainLength > kLargestTerm) {
            outcome_.reasons = {TooLong("The longest chain", "La chaîne la plus longue", centre_.chainLength)};
            return outcome_;
        }
        tree_ = RootAt(graph_, centre_.atoms);
    } else {
        ring_ = FindRing(graph_);
        if (ring_.size() > kLargestTerm) {
            outcome_.reasons = {TooLong("The ring", "Le cycle", ring_.size())};
            return outcome_;
        }
        tree_ = RootAt(graph_, ring_);
    }
    chooser_ = std::make_unique<ChainChooser>(tree_);
    prefixOf_.assign(tree_.classRep.size(), nullptr);

    // The main name waits for the names of its branches, each branch for
    // its own: an explicit stack, smallest branches named first.
    std::vector<std::uint32_t> jobs{kNone};
    std::vector<std::uint32_t> demand;
    while (!jobs.empty() && !failed_) {
        const std::uint32_t job = jobs.back();
        if (job != kNone && prefixOf_[job]) {
            jobs.pop_back();
            continue;
        }
        demand.clear();
        if (job == kNone ? NameMain(demand) : NameClass(job, demand))
            jobs.pop_back();
        jobs.insert(jobs.end(), demand.begin(), demand.end());
    }
    if (failed_) {
        outcome_.named = false;
        outcome_.name = {};
    }
    return outcome_;
}

}  // namespace

Outcome NameGraph(const Graph& graph)
{
    Engine engine(graph);
    return engine.Run();
}

}  // namespace naming
