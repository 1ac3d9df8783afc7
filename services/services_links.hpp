#pragma once

// Links the ad layer to the remote values and the event hub: the ads read their pacing and
// start-up readiness from RemoteConfig and GAWrapper, and send their funnel events, revenue
// records and impressions through Track and AdRevenue. Called once the launch scene has made
// both sides.
void LinkAdsToAnalytics();
