/*
 * Logs a review request with its activity handle, or "none", then passes it to the platform's
 * review service.
 */
#include "sdk/bridge/in_app_review.hpp"

#include <fmt/format.h>

#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"

void InAppReview::requestReview() {
    engine::log::info(fmt::format("InAppReview: requestReview (activity {})",
                                  m_activity ? std::to_string(*m_activity) : "none"));
    engine::platform::review_requests().request_review();
}
