#pragma once

#include <optional>
#include <string>

namespace game {

class LevelsData;
class PlayUI;

// The objective counter of the top bar: one picture and "progress/total" text per kind of
// objective, of which the mission's descriptor shows the first it asks for. The totals are
// read from the selected mission at each update, so the counts the director forces at the
// start apply.
class ObjectiveCounter {
public:
    // In the order the descriptor's flags are tested.
    enum class Kind { CheckPoints, Cars, Enemies, Helicopter, Cash };

    explicit ObjectiveCounter(PlayUI& ui) : ui_(ui) {}

    // The first objective the descriptor sets, or none.
    static std::optional<Kind> FirstKind(const LevelsData* mission);
    // "progress/total", both plain decimal integers.
    static std::string Format(int progress, int total);

    // Shows the counter of the mission's first objective (nothing when it has none).
    void Show(const LevelsData* mission);
    // Advances a kind's progress (coins by 50, with the success sound) and rewrites its text.
    void Advance(Kind kind);
    // Hides a kind and sets its progress back to 0, text included.
    void Clear(Kind kind);

    int Total(Kind kind) const;
    int Progress(Kind kind) const;

private:
    void Write(Kind kind);
    int& ProgressField(Kind kind);

    PlayUI& ui_;
};

}  // namespace game
