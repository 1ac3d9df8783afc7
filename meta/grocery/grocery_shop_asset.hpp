#pragma once

// The grocery shop's offers. This build has its start-up hook only; offers and the items
// bought for the next level arrive with the grocery shop.
class GroceryShopAsset {
  public:
    void Init() {}
};
