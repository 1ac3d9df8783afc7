#pragma once

// The capsule machine's rewards. Its start-up hook does nothing.
class GashaponRewardAsset {
  public:
    void Init() {}
};
