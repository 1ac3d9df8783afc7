/*
 * Runs the ads service against randomly drawn behaviour and judges the answers from the record
 * afterwards. A PropertyRun draws units, scripts and a plan of actions from one seeded generator,
 * steps the host until the plan is spent and the requests are answered, then calls Check. Check
 * works backwards from the frame of each answer to the SDK call, delivered event or log line that
 * must have caused it. Because callbacks draw from the same generator, adding or moving a draw
 * changes what a seed stands for.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "ads_host.hpp"
#include "engine/core/log.hpp"

// Random scripts of the mediation service (fills, failures, late and doubled events, silence)
// under random requests, some made from inside callbacks. Whatever happens, every request is
// answered exactly once, at the frame its deciding event allows, and a reward is reported
// only for a view the service closed with the reward.
namespace {

using Result = AdsHost::Result;

// Log lines with the frame they were written in.
class FrameLog final : public engine::log::Sink {
  public:
    // Reads the frame from the current world, so a world has to be alive whenever a line is logged
    // while this sink is registered.
    void write(const engine::log::Record& record) override {
        lines.emplace_back(engine::World::current().time().frame, record.message);
    }
    std::vector<std::pair<std::int64_t, std::string>> lines;
};

struct Request {
    AdPlacement placement;
    std::int64_t frame;
    // A list rather than one value, so that a second answer is kept and fails the check instead of
    // overwriting the first.
    std::vector<Result> answers;
};

AdService ServiceOf(AdPlacement placement) {
    if (placement == AdPlacement::Banner) {
        return AdService::Banner;
    }
    return AdPlacementExtensions::IsInterstitial(placement) ? AdService::Interstitial
                                                            : AdService::RewardedVideo;
}

class PropertyRun {
  public:
    explicit PropertyRun(unsigned seed) : rng_(seed) {}

    void Go() {
        AdsHostOptions options;
        // A count of zero gives a placement an empty chain, which must still be answered. The
        // braces fix the order of these draws from left to right.
        options.units = {{AdPlacement::Inter_QLM, Pick(1, 3)},
                         {AdPlacement::Reward_QLM, Pick(1, 3)},
                         {AdPlacement::Coin, Pick(0, 2)},
                         {AdPlacement::Banner, Pick(0, 1)}};
        AdsStandInSettings& s = options.stand_in;
        s.fill = Of({1.0, 0.5, 0.0});
        s.latency = Of({0.0, 0.1, 0.7});
        s.reload = Of({0.3, 2.0});
        s.show_fail = Of({0.0, 0.3});
        // Listing 0.0 twice makes two runs in three free of general silence.
        s.silence = Of({0.0, 0.0, 0.2});
        s.reward = Of({1.0, 0.5});
        s.close = Of({0.0, 0.4, 1.5});
        for (const auto& [placement, count] : options.units) {
            for (int i = 0; i < count; ++i) {
                options.scripts[AdsHost::Id(placement, i)] = RandomScript();
            }
        }
        // Ended and Check look counts up here with at(), so each placement that Act can ask for
        // needs an entry, even when its count is zero.
        units_ = options.units;
        host_ = std::make_unique<AdsHost>(options);
        log_ = std::make_shared<FrameLog>();
        engine::log::add_sink(log_);

        // Between 4 and 12 actions are spread over 900 frames, 15 s at 60 frames a second, so
        // requests can overlap while earlier ones are still being shown.
        std::vector<std::pair<std::int64_t, int>> plan;  // frame, what
        const std::int64_t start = host_->frame();
        for (int i = Pick(4, 12); i > 0; --i) {
            plan.emplace_back(start + Pick(0, 900), Pick(0, 9));
        }
        std::sort(plan.begin(), plan.end());
        std::size_t next = 0;
        // The bound is 7200 steps, two minutes of game time. A request that is never answered ends
        // the loop here and then fails in Check instead of hanging the test.
        for (int guard = 0; guard < 60 * 120; ++guard) {
            // Several actions may share a frame; all that are due run before the next step.
            while (next < plan.size() && plan[next].first <= host_->frame()) {
                Act(plan[next++].second);
            }
            // The plan has to be spent as well, because AllAnswered is also true while nothing has
            // been asked yet.
            if (next == plan.size() && AllAnswered()) {
                break;
            }
            host_->Step();
        }
        host_->Step(30);  // late events change nothing
        Check();
        // A failed ASSERT in Check returns from Check only, so the sink is still removed and does
        // not collect the lines of the next seed.
        engine::log::remove_sink(log_);
    }

  private:
    // Both ends are included. The standard leaves the distribution's algorithm to the library, so
    // a seed may give another run under another standard library.
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // Picks evenly among the entries, so repeating a value raises its weight. The list must not be
    // empty.
    double Of(std::initializer_list<double> values) {
        return *(values.begin() + Pick(0, static_cast<int>(values.size()) - 1));
    }

    AdScript RandomScript() {
        AdScript script;
        for (int i = Pick(0, 6); i > 0; --i) {
            // Three loads in four succeed: of the draws 0 to 3 only 0 fails.
            script.loads.push_back({Pick(0, 3) > 0, Of({0.0, 0.05, 0.5, 1.2})});
        }
        for (int i = Pick(0, 6); i > 0; --i) {
            AdShowStep step;
            const int kind = Pick(0, 9);
            // Of ten equally likely draws, five close, two fail to show, two fail in playback and
            // one stays silent.
            step.outcome = kind < 5   ? AdShowOutcome::Close
                           : kind < 7 ? AdShowOutcome::ShowFailure
                           : kind < 9 ? AdShowOutcome::PlaybackFailure
                                      : AdShowOutcome::Silence;
            step.close_after = Of({0.0, 0.02, 0.3, 2.0});
            step.rewarded = Pick(0, 1) == 1;
            step.duplicate_close = Pick(0, 5) == 0;
            step.late_failure = Pick(0, 4) == 0;
            script.shows.push_back(step);
        }
        return script;
    }

    // What: 0-3 interstitial, 4-6 rewarded, 7 coin, 8 banner, 9 banner hidden.
    void Act(int what) {
        if (what == 9) {
            host_->ads().HideBanner();
            return;
        }
        const AdPlacement placement = what < 4   ? AdPlacement::Inter_QLM
                                      : what < 7 ? AdPlacement::Reward_QLM
                                      : what < 8 ? AdPlacement::Coin
                                                 : AdPlacement::Banner;
        Ask(placement);
    }

    void Ask(AdPlacement placement) {
        // The callback keeps an index, not a reference, because later requests can make the vector
        // reallocate before the answer comes.
        const std::size_t index = requests_.size();
        requests_.push_back(Request{placement, host_->frame(), {}});
        AdCallback callback = [this, index](bool shown, bool rewarded, Advertiser ad) {
            requests_[index].answers.push_back(Result{host_->frame(), shown, rewarded, ad});
            // Now and then the caller asks again at once, from inside the callback.
            if (requests_.size() < 40 && Pick(0, 4) == 0) {
                // The placement is passed by value, so it survives the growth of requests_ inside
                // the nested call. Callbacks stop asking again at 40 requests, which keeps a run
                // from feeding itself without end.
                Ask(requests_[index].placement);
            }
        };
        switch (ServiceOf(placement)) {
            case AdService::Interstitial:
                host_->ads().ShowInterstitial(callback, placement, "Box");
                break;
            case AdService::RewardedVideo:
                host_->ads().ShowRewardedVideo(callback, placement, "Coin", true);
                break;
            default:
                host_->ads().ShowBanner(callback);
                break;
        }
    }

    bool AllAnswered() const {
        for (const Request& r : requests_) {
            if (r.answers.empty()) {
                return false;
            }
        }
        return true;
    }

    std::string Label(AdPlacement placement, int index) const {
        return fmt::format("{}#{}", AdPlacementName(placement), index);
    }

    // Something the walk did with the unit at that frame: asked its readiness, heard it fail,
    // found it busy or gave up waiting on it.
    bool Touched(AdPlacement placement, int index, std::int64_t frame) const {
        const std::string id = AdsHost::Id(placement, index);
        for (const SdkCall& call : host_->sdk().Calls()) {
            if (call.frame == frame && call.id == id &&
                (call.op == "interstitial.ready" || call.op == "rewarded.ready" ||
                 call.op == "banner.status")) {
                return true;
            }
        }
        for (const DeliveredAdEvent& d : host_->sdk().Delivered()) {
            const AdEventKind k = d.event.kind;
            // A failed load counts for a banner only, since a banner can be asked while it is
            // still loading. The other formats are passed over when they are not ready, so their
            // load failures do not move a walk.
            if (d.frame == frame && d.event.placement_id == id &&
                (k == AdEventKind::ShowFailure || k == AdEventKind::VideoFailure ||
                 (d.service == AdService::Banner && k == AdEventKind::LoadFailure))) {
                return true;
            }
        }
        const std::string label = Label(placement, index);
        // A busy unit and an expired wait are looked up in the log. The colon after the index
        // keeps unit 1 from matching a unit 10.
        for (const auto& [at, line] : log_->lines) {
            if (at == frame && (line.find(label + ":Busy") != std::string::npos ||
                                line.find(label + ":no answer") != std::string::npos)) {
                return true;
            }
        }
        return false;
    }

    // The units of the placement whose ad ended at that frame, by the reward of their close.
    std::set<std::pair<int, bool>> Ended(AdPlacement placement, std::int64_t frame) const {
        // Being a set, it counts a unit once even if the same close is delivered twice in that
        // frame.
        std::set<std::pair<int, bool>> ended;
        const int count = units_.at(placement);
        for (int i = 0; i < count; ++i) {
            const std::string id = AdsHost::Id(placement, i);
            for (const DeliveredAdEvent& d : host_->sdk().Delivered()) {
                if (d.frame != frame || d.event.placement_id != id ||
                    d.service != ServiceOf(placement)) {
                    continue;
                }
                if (d.event.kind == AdEventKind::Close || d.event.kind == AdEventKind::Impression) {
                    ended.insert({i, d.event.is_rewarded});
                }
            }
            // A banner already on screen ends its ask when its status is asked.
            for (const SdkCall& call : host_->sdk().Calls()) {
                if (placement == AdPlacement::Banner && call.frame == frame && call.id == id &&
                    call.op == "banner.status") {
                    ended.insert({i, false});
                }
            }
        }
        return ended;
    }

    void Check() {
        // Shown answers, by placement and frame, each needing an ad of its own that ended the
        // frame before.
        std::map<std::pair<AdPlacement, std::int64_t>, std::pair<int, int>> shown;
        for (std::size_t n = 0; n < requests_.size(); ++n) {
            const Request& r = requests_[n];
            SCOPED_TRACE(testing::Message() << "request " << n << " "
                                            << AdPlacementName(r.placement) << " at " << r.frame);
            ASSERT_EQ(r.answers.size(), 1u);
            const Result& a = r.answers[0];
            // The shortest road is an empty chain: one frame for the walk to find its end and one
            // for the answer.
            EXPECT_GE(a.frame, r.frame + 2);
            if (!a.shown) {
                EXPECT_FALSE(a.rewarded);
                EXPECT_EQ(a.ad, Advertiser::None);
                const int count = units_.at(r.placement);
                if (count == 0) {
                    EXPECT_EQ(a.frame, r.frame + 2);
                } else {
                    // The walk leaves the last unit at frame F, finds the end of the chain at F +
                    // 1 and answers at F + 2. With two unready units asked at frame 100, the last
                    // is touched at 102 and the answer comes at 104.
                    EXPECT_TRUE(Touched(r.placement, count - 1, a.frame - 2))
                        << "nothing ended the walk at frame " << a.frame - 2;
                }
                continue;
            }
            EXPECT_EQ(a.ad, Advertiser::TopOn);
            if (ServiceOf(r.placement) != AdService::RewardedVideo) {
                EXPECT_FALSE(a.rewarded);
            }
            // Keyed by frame because several requests of one placement can be answered together; a
            // new entry starts with both counts at zero.
            auto& [plain, rewarded] = shown[{r.placement, a.frame}];
            ++(a.rewarded ? rewarded : plain);
        }
        for (const auto& [key, counts] : shown) {
            const auto& [placement, frame] = key;
            const std::set<std::pair<int, bool>> ended = Ended(placement, frame - 1);
            int with_reward = 0;
            int without = 0;
            for (const auto& [unit, reward] : ended) {
                ++(reward ? with_reward : without);
            }
            // An upper bound, not an equality: a close may also arrive when no request is waiting
            // for it, as a repeated one does. Two rewarded answers in one frame need two units
            // that closed with the reward.
            EXPECT_LE(counts.second, with_reward)
                << AdPlacementName(placement) << " frame " << frame << ": a reward no close gave";
            EXPECT_LE(counts.first, without)
                << AdPlacementName(placement) << " frame " << frame << ": shown without an ad";
        }
        EXPECT_TRUE(host_->ads().Tasks().empty());
        EXPECT_FALSE(host_->ads().HasFullScreenRunningTask());
    }

    std::mt19937 rng_;
    std::map<AdPlacement, int> units_;
    std::unique_ptr<AdsHost> host_;
    std::shared_ptr<FrameLog> log_;
    std::vector<Request> requests_;
};

TEST(RequestProperty, EveryRequestEndsOnceAtItsFrameWithNoUnearnedReward) {
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        PropertyRun(seed).Go();
        if (testing::Test::HasFailure()) {
            // Stops at the first failing seed, whose number is in the trace; running that seed
            // alone repeats the failure.
            break;
        }
    }
}

}  // namespace
