#pragma once

// The skin shop model. This build has its start-up hook only; bundles, clips and selections
// arrive with the skin shop.
class ShopManager {
  public:
    void Init() {}
};
