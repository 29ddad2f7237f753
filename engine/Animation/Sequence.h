#pragma once

#include <functional>
#include <vector>

#include "engine/Animation/Tween.h"

namespace Engine {

// Tweens and callbacks placed on one timeline and played as one tween (with its own delay, loops,
// ease-free timing and completion). A tween put into a sequence belongs to it from then on: the
// registry no longer steps it, and its own delay shifts it within its place. Its endless loops count
// as one round. A tween that has been killed, already belongs to a sequence, or contains this one is
// refused with a warning, as is anything added once the sequence has started to play.
//
// Callbacks run each time the playhead crosses them (both ways when yoyo loops play backwards); one
// at time 0 runs when each round begins.
class Sequence final : public Tween {
public:
    Sequence();

    // After everything placed so far.
    Sequence& Append(TweenPtr tween);
    // At the start of the tween last appended or joined.
    Sequence& Join(TweenPtr tween);
    Sequence& Insert(float atSeconds, TweenPtr tween);
    // A pause of `seconds` after everything placed so far, or before all of it.
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    int Count() const { return static_cast<int>(_entries.size()); }

protected:
    float RoundDuration() const override;
    void Startup() override;
    void Render(float time, int round) override;
    void BeginRound(int round) override;
    void Rewind() override;

private:
    struct Entry {
        float start = 0;  // seconds into the round where the tween's place (its delay first) begins
        TweenPtr tween;
        std::function<void()> callback;
    };

    bool CanAdd(const TweenPtr& tween) const;
    void Place(float start, TweenPtr tween);
    void PlaceCallback(float start, std::function<void()> callback);
    float End() const;  // seconds where the last placed item (or interval) ends
    static float EntryEnd(const Entry& e);
    void RenderForwards(double from, double to);
    void RenderBackwards(double from, double to);

    std::vector<Entry> _entries;  // by start; equal starts in the order added
    float _length = 0;            // seconds set by intervals
    float _lastPlaced = 0;        // seconds: start of the last appended or joined tween
    float _duration = 0;          // seconds of one round, fixed when the sequence starts
    double _playhead = -1;        // seconds into the round last rendered; -1 before the round began
};

}  // namespace Engine
