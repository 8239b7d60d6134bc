/*
 * Predicts from the diagram alone what the level builder would make, and files every doubt as an
 * error or a warning. Lint works in passes: it gives each cell a role, indexes the ids that
 * connectors may refer to, checks each cell against its role, and finally checks totals and the
 * hint order. The passes have to stay apart, since a connector may name a cell that comes later in
 * the file. Only an unreadable file or one without a model ends the work early; other problems are
 * collected so that one run shows them together.
 */
#include "tools/lint/DiagramLinter.h"

#include <map>

#include "engine/core/Log.h"
#include "level/diagram/ContentLimits.h"
#include "level/diagram/ContentNumber.h"
#include "level/diagram/MapCoordinates.h"
#include "level/diagram/PrefabKeywords.h"

namespace wf {

namespace {

using Severity = LintReport::Severity;

// Skipped cells are left out of the counts and the role checks. Unknown means that a prefab is
// given but matches nothing, which is an error.
enum class Role { Skipped, Unknown, Hook, Piece, Rope, MovingLink, Base, BaseTarget, BaseCut };

// obj points into the diagram held by the read result, so a Cell must not outlive it.
struct Cell {
    const Mxobject* obj;
    Role role;
    bool isConnector;
};

std::string Quote(const std::string& s) { return Str("\"", s, "\""); }

}  // namespace

// Needs an exact match. Without a template list every name is accepted.
bool DiagramLinter::IsTemplate(const std::string& name) const { return !templates_ || templates_->count(name) > 0; }

// Looks for a template name anywhere inside the prefab: with a template "Rope", the prefab
// "Rope_long" passes here but fails IsTemplate. Empty names are passed over because an empty
// string is found in any text and would accept every prefab.
bool DiagramLinter::ContainsTemplate(const std::string& prefab) const {
    if (!templates_) return true;
    for (const std::string& t : *templates_)
        if (!t.empty() && prefab.find(t) != std::string::npos) return true;
    return false;
}

// A failed read fills readError and nothing else, so callers should look at that field before the
// counts.
LintReport DiagramLinter::Lint(const DiagramReadResult& read) const {
    LintReport report;
    if (!read) {
        report.readError = read.Error;
        return report;
    }
    auto problem = [&](Severity s, const std::string& id, std::string message) {
        report.problems.push_back({s, id, std::move(message)});
    };
    if (read.Compressed)
        problem(Severity::Warning, "",
                "the page is stored compressed; it was read, but save it uncompressed so that changes show in "
                "reviews (File > Properties, untick Compressed)");
    if (read.UsedUserObject)
        problem(Severity::Warning, "",
                "some cells are saved as UserObject; they were read like object cells");
    if (read.Pages > 1)
        problem(Severity::Warning, "", Str("the file has ", read.Pages, " pages; only the first is the level"));

    // The page and its model are optional at each level, so all of them are tested before the
    // cells are reached.
    const Diagram* diagram = read.File->Diagram ? &*read.File->Diagram : nullptr;
    if (!diagram || !diagram->GraphModel || !diagram->GraphModel->Root) {
        problem(Severity::Error, "", "the file has no page with a model; the map would have no pieces");
        return report;
    }

    std::vector<Cell> cells;
    for (const Mxobject& o : diagram->GraphModel->Root->Objs) {
        Cell c{&o, Role::Skipped, false};
        const std::string id = o.DisplayId();
        if (!o.Cell) {
            if (o.Prefab) problem(Severity::Warning, id, "has no mxCell; the builder skips it");
            cells.push_back(c);
            continue;
        }
        if (!o.Cell->Style) {
            if (o.Prefab) problem(Severity::Warning, id, "its mxCell has no style; the builder skips it");
            cells.push_back(c);
            continue;
        }
        // One attached end is enough to make a connector, even without the edge flag, so a
        // half-connected arrow is still checked as one.
        c.isConnector = o.Cell->Edge == 1 || o.Cell->Source || o.Cell->Target;
        // A prefab made only of blanks counts as none. The warning is kept for vertices and
        // connectors.
        if (!o.Prefab || ContentNumber::Trim(*o.Prefab).empty()) {
            // draw.io's own cells with properties (the root, layers, labels) carry no prefab.
            if (o.Cell->Vertex == 1 || c.isConnector)
                problem(Severity::Warning, id, "has custom properties but no prefab; nothing is built from it");
            cells.push_back(c);
            continue;
        }
        const std::string& prefab = *o.Prefab;
        // The order decides. Keywords come first and win over any template name, whether or not
        // the cell is a connector. After that a connector needs only to contain a template name,
        // while any other cell must equal one. With the single template "RopeA", a connector
        // "RopeA_2" is a rope, but a plain cell "RopeA_2" is unknown. Without a template list
        // nothing ends up unknown.
        if (PrefabKeywords::IsMovingLink(prefab))
            c.role = Role::MovingLink;
        else if (PrefabKeywords::IsHook(prefab))
            c.role = Role::Hook;
        else if (PrefabKeywords::IsBase(prefab))
            c.role = Role::Base;
        else if (PrefabKeywords::IsBaseTarget(prefab))
            c.role = Role::BaseTarget;
        else if (PrefabKeywords::IsBaseCut(prefab))
            c.role = Role::BaseCut;
        else if (c.isConnector && ContainsTemplate(prefab))
            c.role = Role::Rope;
        else if (!c.isConnector && IsTemplate(prefab))
            c.role = Role::Piece;
        else
            c.role = Role::Unknown;
        cells.push_back(c);
    }

    std::map<std::string, const Cell*> pieceIds;  // hooks and pieces: what ropes and links join
    std::map<std::string, const Cell*> baseIds;
    // The maps keep pointers into cells, so this pass starts only once the vector is complete; a
    // later push_back could move its elements. If an id is repeated, the last cell with it stays
    // in the map.
    for (const Cell& c : cells) {
        if (!c.obj->Id) continue;
        if (c.role == Role::Hook || c.role == Role::Piece) pieceIds[*c.obj->Id] = &c;
        if (c.role == Role::Base) baseIds[*c.obj->Id] = &c;
    }

    // An empty number means that the hint text is not a whole number. Such a rope still counts
    // towards the length of the hint.
    struct Hinted {
        const Mxobject* rope;
        std::optional<int> number;
    };
    std::vector<Hinted> hinted;

    for (const Cell& c : cells) {
        const Mxobject& o = *c.obj;
        const std::string id = o.DisplayId();
        const std::string prefab = o.Prefab.value_or("");
        // Here continue moves on to the next cell, while break leads to the checks below. Only
        // cells with a known role are counted and reach them.
        switch (c.role) {
            case Role::Skipped:
                continue;
            case Role::Unknown:
                problem(Severity::Error, id,
                        Str("prefab ", Quote(prefab), " names no template and no keyword; nothing is built from it"));
                continue;
            case Role::Hook: ++report.hooks; break;
            case Role::Piece: ++report.pieces; break;
            case Role::Rope: ++report.ropes; break;
            case Role::MovingLink: ++report.movingLinks; break;
            case Role::Base: ++report.bases; break;
            case Role::BaseTarget: ++report.baseTargetLinks; break;
            case Role::BaseCut: ++report.baseCutLinks; break;
        }

        // Numbers the builder will parse, and the ranges it holds them to.
        const Geometry geometry = o.Cell->Geometry.value_or(Geometry{});
        // A cell without geometry is checked as a default Geometry.
        if (auto p = ContentLimits::GeometryProblem(geometry)) problem(Severity::Error, id, *p);
        float number = 0;
        if (c.role == Role::Piece) {
            // The size check needs the factor that ScaleFactor puts into number, so it runs only
            // when the scale parses. One bad scale thus gives one error, not two.
            if (!MapCoordinates::ScaleFactor(o.Scale, number))
                problem(Severity::Error, id, Str("scale ", Quote(*o.Scale), " is not a decimal number"));
            else if (auto p = ContentLimits::SizeProblem(geometry, number))
                problem(Severity::Error, id, *p);
            float rotation = 0;
            // Text that is no number is an error, while an angle the builder would ignore is just
            // a warning. Zero means no turn and is passed over silently.
            if (!MapCoordinates::StyleRotation(o.Cell->Style, rotation))
                problem(Severity::Error, id,
                        Str("rotation ", Quote(std::string(*MapCoordinates::RotationText(*o.Cell->Style))),
                            " is not a decimal number"));
            else if (rotation != 0 && !MapCoordinates::RotationApplies(rotation))
                problem(Severity::Warning, id,
                        Str("rotation ", rotation, " will be ignored; only angles above 0 up to 360 turn a piece"));
            // rope_cut is looked at only on the drain prefab, and a blank value counts as not set.
            if (prefab == PrefabKeywords::Drain && o.Rope_cut && !ContentNumber::Trim(*o.Rope_cut).empty()) {
                int whole = 0;
                if (!ContentNumber::ParseWhole(*o.Rope_cut, whole))
                    problem(Severity::Error, id, Str("rope_cut ", Quote(*o.Rope_cut), " is not a whole number"));
            }
        }
        if (c.role == Role::Hook || c.role == Role::Base) {
            float rotation = 0;
            // Only a readable angle other than zero is worth a warning here; unreadable text is
            // passed over, since hooks and bases are not turned anyway.
            if (MapCoordinates::StyleRotation(o.Cell->Style, rotation) && rotation != 0)
                problem(Severity::Warning, id,
                        Str("rotation ", rotation, " will be ignored; ", c.role == Role::Hook ? "hooks" : "bases",
                            " are never turned"));
            if (o.Scale) problem(Severity::Warning, id, "scale has no effect on a hook or base");
        }
        if (c.role != Role::Rope && o.HasHint())
            problem(Severity::Warning, id, "carries a hint but is no rope; the hint is ignored");

        // Connector ends.
        if (c.role == Role::Rope || c.role == Role::MovingLink || c.role == Role::BaseTarget ||
            c.role == Role::BaseCut) {
            const char* what = c.role == Role::Rope         ? "rope"
                               : c.role == Role::MovingLink ? "moving link"
                               : c.role == Role::BaseTarget ? "base-target link"
                                                            : "base-cut link";
            // Base links run from a base to a piece; ropes and moving links run from piece to
            // piece, where a hook counts as a piece.
            bool baseLink = c.role == Role::BaseTarget || c.role == Role::BaseCut;
            // With both ends loose there is still one message, and it names the source.
            if (!o.Cell->Source || !o.Cell->Target) {
                problem(Severity::Error, id,
                        Str("this ", what, " is not connected at its ", !o.Cell->Source ? "source" : "target",
                            baseLink || c.role == Role::MovingLink ? "; the builder skips it"
                                                                   : "; that end stays where the template puts it"));
            } else {
                const std::string& source = *o.Cell->Source;
                const std::string& target = *o.Cell->Target;
                // Both ends are tested independently, so a connector with two wrong ids gets two
                // errors.
                if (baseLink ? !baseIds.count(source) : !pieceIds.count(source))
                    problem(Severity::Error, id,
                            Str("the ", what, "'s source ", Quote(source), " names no ", baseLink ? "base" : "piece"));
                if (!pieceIds.count(target))
                    problem(Severity::Error, id, Str("the ", what, "'s target ", Quote(target), " names no piece"));
                // An unknown source was reported just above, so the mover is looked at only when
                // it exists. The count test also keeps operator[] from adding a null entry.
                if (c.role == Role::MovingLink && pieceIds.count(source)) {
                    const Mxobject& mover = *pieceIds[source]->obj;
                    // Missing, unreadable and out of range are tried in that order, so a mover
                    // gives at most one speed error per link. Two links with the same mover report
                    // it twice, each under its own id.
                    if (!mover.Speed)
                        problem(Severity::Error, id, Str("the mover ", Quote(source), " has no speed"));
                    else if (!ContentNumber::ParseDecimal(*mover.Speed, number))
                        problem(Severity::Error, id,
                                Str("the mover ", Quote(source), "'s speed ", Quote(*mover.Speed),
                                    " is not a decimal number"));
                    else if (auto p = ContentLimits::SpeedProblem(number))
                        problem(Severity::Error, id, Str("the mover ", Quote(source), "'s ", *p));
                }
            }
        }
        // Ropes are collected in file order, which later decides who keeps a repeated number.
        if (c.role == Role::Rope && o.HasHint()) hinted.push_back({&o, o.HintNumber()});
    }

    // Ropes and links are not part of this total; ropes have their own limit below.
    if (const int built = report.hooks + report.pieces + report.bases; built > ContentLimits::kMaxPieces)
        problem(Severity::Error, "",
                Str("the map has ", built, " hooks, pieces and bases; the builder takes at most ",
                    ContentLimits::kMaxPieces));
    if (report.ropes > ContentLimits::kMaxRopes)
        problem(Severity::Error, "",
                Str("the map has ", report.ropes, " ropes; the builder takes at most ", ContentLimits::kMaxRopes));

    // Hint order: position k takes the first rope numbered k, for k = 1 .. the number of hinted ropes.
    const int n = static_cast<int>(hinted.size());
    std::map<int, const Mxobject*> firstWith;
    for (const Hinted& h : hinted) {
        const std::string id = h.rope->DisplayId();
        if (!h.number) {
            problem(Severity::Error, id,
                    Str("hint ", Quote(h.rope->Hint.value_or(h.rope->Hint2.value_or(""))),
                        " is not a whole number; the rope has no place in the hint"));
            continue;
        }
        int k = *h.number;
        // The upper end follows from the number of hinted ropes. With hints 1 and 5, n is 2, so 5
        // is rejected and 2 is then reported as a gap.
        if (k < 1 || k > n) {
            problem(Severity::Error, id,
                    Str("hint ", k, " is outside 1..", n, " (", n, " ropes carry a hint); the rope is left out"));
            continue;
        }
        // emplace leaves an existing entry alone, so the first rope in the file keeps the number
        // and the message can name it.
        auto [it, inserted] = firstWith.emplace(k, h.rope);
        if (!inserted)
            problem(Severity::Error, id,
                    Str("hint ", k, " is repeated; rope ", Quote(it->second->DisplayId()),
                        " has it first, so this rope is left out"));
    }
    // Gaps belong to no single cell, so they are reported for the file as a whole.
    for (int k = 1; k <= n; ++k)
        if (!firstWith.count(k)) problem(Severity::Error, "", Str("no rope has hint ", k, "; the hint skips it"));
    return report;
}

}  // namespace wf
