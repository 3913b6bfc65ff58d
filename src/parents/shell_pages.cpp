/*
 * Each entry is a captureless lambda that builds nothing until the shell calls it, then passes its
 * arguments to the create function of one class and returns the result as a plain node or scene.
 * Listeners are moved along the way, while the void pointers pass through untouched, so whatever
 * they point to must still be valid when a listener runs.
 */
#include "parents/shell_pages.hpp"

#include "parents/alert_dialog.hpp"
#include "parents/hosts.hpp"
#include "parents/news_banner.hpp"
#include "parents/news_dialog.hpp"
#include "parents/news_page.hpp"
#include "parents/number_lock.hpp"
#include "parents/ouchi_pages.hpp"
#include "parents/settings_pages.hpp"
#include "shell/base_layer.hpp"

namespace parents {

void fillShellPages(ECMParentsPages& pages) {
  pages.numberLock = [](engine::Node* target, DialogListener solved, void* solvedData, DialogListener closed,
                        void* closedData) -> engine::Ptr<engine::Node> {
    return VNumberLock3GeneLayer::create(target, std::move(solved), solvedData, std::move(closed),
                                         closedData);
  };
  pages.ouchi = [](ECMBaseLayer* opener, DialogListener complete, void* cd, DialogListener close,
                   void* cld) -> engine::Ptr<engine::Node> {
    return ECMOuchiLayer::create(opener, std::move(complete), cd, std::move(close), cld);
  };
  pages.news = [](ECMBaseLayer* opener, DialogListener complete, void* cd, DialogListener close,
                  void* cld) -> engine::Ptr<engine::Node> {
    return ECMNewsLayer::create(opener, std::move(complete), cd, std::move(close), cld);
  };
  pages.settings = [](ECMBaseLayer* opener, DialogListener complete, void* cd, DialogListener close,
                      void* cld) -> engine::Ptr<engine::Node> {
    return ECMSettingsLayer::create(opener, std::move(complete), cd, std::move(close), cld);
  };
  pages.alert = [](ECMBaseLayer* opener, DialogListener complete, void* cd, DialogListener close,
                   void* cld) -> engine::Ptr<engine::Node> {
    return ECMAlertDialogLayer::create(opener, std::move(complete), cd, std::move(close), cld);
  };
  // The banner takes the rectangle through a setter rather than through create, so it is set here,
  // before the caller receives the banner and can add it to a scene.
  pages.newsBanner = [](const std::string& appCode, float delay,
                        engine::Rect keepClear) -> engine::Ptr<engine::Node> {
    auto banner = VNSDKLayer::create(appCode, delay);
    banner->setKeepClear(keepClear);
    return banner;
  };
  // This entry yields a whole scene, not a node. On the null return `then` is dropped without
  // being called, so the caller must test the result and carry on by itself.
  pages.newsDialog = [](const std::string& appCode, int gen,
                        std::function<void()> then) -> engine::Ptr<engine::Scene> {
    // Without a news server there is nothing to fetch, and no loading picture flashes by.
    if (newsServer().empty()) return nullptr;
    return VNewsDialogManager::getInstance()->getNewsDialogScene(appCode, gen, std::move(then));
  };
}

}  // namespace parents
