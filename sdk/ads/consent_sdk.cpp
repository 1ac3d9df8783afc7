/*
 * Answers consent calls from the configured settings, with completions queued in SdkReplies. A
 * successful information update sets updated_, which the form call needs. Dismissing a required
 * form sets obtained_, so later calls show none.
 */
#include "sdk/ads/consent_sdk.hpp"

#include "engine/core/statics.hpp"
#include "engine/scene/world.hpp"
#include "sdk/ads/sdk_replies.hpp"

namespace {

engine::StaticObject<ConsentSdk> g_consent;

}  // namespace

ConsentSdk& ConsentSdk::Get() {
    return g_consent.get();
}

void ConsentSdk::Record(std::string op) {
    calls_.push_back(std::move(op));
    call_frames_.push_back(engine::World::current().time().frame);
}

void ConsentSdk::RequestConsentInfoUpdate(Completion done) {
    Record("update");
    // Read at the call, so changing the settings during the wait does not alter this answer.
    const bool fails = settings_.consent_error;
    SdkReplies::Get().After(settings_.consent_latency, [done = std::move(done), fails] {
        ConsentSdk& sdk = ConsentSdk::Get();
        std::optional<FormError> error;
        if (fails) {
            error = FormError{1, "the consent information could not be updated"};
        } else {
            sdk.updated_ = true;
        }
        if (done) {
            done(error);
        }
    });
}

void ConsentSdk::LoadAndShowConsentFormIfRequired(Completion dismissed) {
    Record("form");
    // A call made while the update is still pending also ends here, with error 2.
    if (!updated_) {
        SdkReplies::Get().After(0.0, [dismissed = std::move(dismissed)] {
            if (dismissed) {
                dismissed(FormError{2, "the consent information was not updated"});
            }
        });
        return;
    }
    // When no form is needed the completion still comes, after a delay of 0 and without an error.
    const bool required = settings_.consent_required && !obtained_;
    if (required) {
        ++forms_shown_;
    }
    const double takes = required ? settings_.consent_form : 0.0;
    SdkReplies::Get().After(takes, [dismissed = std::move(dismissed), required] {
        if (required) {
            ConsentSdk::Get().obtained_ = true;
        }
        if (dismissed) {
            dismissed(std::nullopt);
        }
    });
}
