// The in-game drawing of the local publisher services: ad overlay and consent screen.
#include <gtest/gtest.h>

#include "game/tests/GameFlowFixture.h"

namespace {

using AdOverlayView = GameFlowFixture;

// The consent screen lives with the ad overlay; the settings panel opens it.
TEST_F(AdOverlayView, ConsentScreenRecordsTheAnswerAndCloses) {
  Load();
  ads->ShowConsentSettings();
  Frame();
  GameObject* screen = scene->Find("Consent");
  ASSERT_TRUE(Shown(screen));
  Tap(scene->Find("Toggle"));
  EXPECT_TRUE(ads->personalisedAds());
  Frame();
  EXPECT_EQ(TextOf(scene->Find("Toggle")->transform.children().front()->gameObject()->GetComponent<Text>()),
            "PERSONALISED ADS: ON");
  Tap(scene->Find("Done"));
  Frame();
  EXPECT_FALSE(ads->consentScreenOpen());
  EXPECT_FALSE(Shown(screen));
  EXPECT_EQ(wg().state, GameState::Menu) << "taps on the screen do not reach the menu";
}
}  // namespace
