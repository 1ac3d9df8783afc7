#pragma once

// The base of the two mode contexts: the level being played in that mode (not saved; set by
// the mode's play controller) and the hook the app root calls once the app has opened.
class GameAsset {
  public:
    virtual ~GameAsset() = default;

    virtual int CurrentLevel() const { return m_currentLevel; }
    virtual void SetCurrentLevel(int level) { m_currentLevel = level; }
    virtual void OnAppStart() {}

  private:
    int m_currentLevel = 0;
};
