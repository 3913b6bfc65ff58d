/*
 * Builds the parents' corner as stacked pages: a main page of buttons, a list with one button a
 * game, and a viewer that scrolls tall pictures. A tap goes through one of two handlers on the
 * main page: one adds a child page on top, the other sends an analytics event and opens a web link
 * or the terms dialog. A child page never removes itself here; it calls the close function its
 * opener handed over, and the opener takes it off. The opener's isButtonBusy stays true while a
 * child page is open, so the buttons underneath ignore taps until then.
 */
#include "parents/ouchi_pages.hpp"

#include <cmath>

#include "app/sound_manager.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "engine/files.hpp"
#include "engine/scroll_view.hpp"
#include "parents/hosts.hpp"
#include "shell/scroll_list.hpp"

using namespace engine;

namespace {

// Draw order within a page: the background lies lowest, the menu above it, and an opened child
// page above both so that it covers the buttons.
constexpr int kBackgroundZ = 2, kMenuZ = 11, kSubPageZ = 20;

void playButtonSound() {
  ECMSoundManager::instance()->playEffect(ecmSound(kButtonSound));
}

// One row of the main page. The site flag picks the tap handler: true goes to _onBtnSite, false to
// _onBtnSubConfig, so a new row needs a case for its tag in the matching handler's switches.
struct OuchiButton {
  int tag;
  const char* normal;
  const char* pressed;
  // Points down from the top of the visible area; init turns it into a height from the bottom.
  // With a visible height of 480, 91 becomes y = 389.
  float fromTop;
  bool site;
};
// Top to bottom; a little more room above the outside links and above the terms.
constexpr OuchiButton kOuchiButtons[] = {
    {ECMOuchiLayer::kAboutLumeko, "ecm_ouchi_btn_lumekonitsuite.png", "ecm_ouchi_btn_lumekonitsuite_on.png",
     91, false},
    {ECMOuchiLayer::kAboutApp, "ecm_ouchi_btn_apurinitsuite.png", "ecm_ouchi_btn_apurinitsuite_on.png", 135,
     false},
    {ECMOuchiLayer::kHowToPlay, "ecm_ouchi_btn_asobikata.png", "ecm_ouchi_btn_asobikata_on.png", 179, false},
    {ECMOuchiLayer::kFaq, "ecm_ouchi_btn_shitsumon.png", "ecm_ouchi_btn_shitsumon_on.png", 232, true},
    {ECMOuchiLayer::kContact, "ecm_ouchi_btn_otoiawase.png", "ecm_ouchi_btn_otoiawase_on.png", 276, true},
    {ECMOuchiLayer::kTerms, "JUX_btn_terms-hd.png", "JUX_btn_terms_on-hd.png", 329, true},
    {ECMOuchiLayer::kLegalNotice, "ecm_ouchi_btn_tokusyou.png", "ecm_ouchi_btn_tokusyou_on.png", 373, true},
    {ECMOuchiLayer::kPrivacy, "ecm_qzmenu_btn_privacy.png", "ecm_qzmenu_btn_privacy_on.png", 373, true},
};

struct GameButton {
  const char* normal;
  const char* pressed;
};
// The order matters: entry i gets tag i + 1, which in turn selects the explanation page, so moving
// an entry here means moving its page type in picturesOf too.
constexpr GameButton kGameButtons[ECMOuchiHowtoplayLayer::kGames] = {
    {"ecm_ouchi_btn_howtoplay_egr.png", "ecm_ouchi_btn_howtoplay_egr_on.png"},
    {"ecm_ouchi_btn_howtoplay_eta.png", "ecm_ouchi_btn_howtoplay_eta_on.png"},
    {"ecm_ouchi_btn_howtoplay_eek.png", "ecm_ouchi_btn_howtoplay_eek_on.png"},
    {"ecm_ouchi_btn_howtoplay_ehmb.png", "ecm_ouchi_btn_howtoplay_ehmb_on.png"},
    {"ecm_ouchi_btn_howtoplay_eps.png", "ecm_ouchi_btn_howtoplay_eps_on.png"},
    {"ecm_ouchi_btn_howtoplay_ewta.png", "ecm_ouchi_btn_howtoplay_ewta_on.png"},
    {"ecm_ouchi_btn_howtoplay_epc.png", "ecm_ouchi_btn_howtoplay_epc_on.png"},
    {"ecm_ouchi_btn_howtoplay_eist.png", "ecm_ouchi_btn_howtoplay_eist_on.png"},
};
// Distances from the top of the background picture, not of the screen, since the buttons scroll
// along with it. The eighth button lies at 96 + 7 * 81 = 663 points down, so the picture has to be
// taller than that.
constexpr float kFirstGameFromTop = 96, kGameStep = 81;

// Gives the first item with the tag, or null when there is none, so callers must check the result.
MenuItem* findTag(const std::vector<MenuItem*>& items, int tag) {
  for (auto* item : items)
    if (item->getTag() == tag) return item;
  return nullptr;
}

}  // namespace

// --- the parents' corner

Ptr<ECMOuchiLayer> ECMOuchiLayer::create(Node* parent, DialogListener complete, void* completedData,
                                         DialogListener close, void* closeData) {
  auto page = make<ECMOuchiLayer>();
  // The listeners are set before init runs, so that the page already has its parent and its way to
  // close when it is built.
  page->setProtocol(parent, std::move(complete), completedData, std::move(close), closeData);
  page->init();
  return page;
}

// The terms have no address on purpose of the flow in _onBtnSite: their text comes from a bundled
// file, so kTerms falls to the empty default.
std::string ECMOuchiLayer::addressOf(int tag) {
  switch (tag) {
    case kFaq:
      return parents::faqUrl();
    case kContact:
      return parents::contactUrl();
    case kLegalNotice:
      return parents::legalNoticeUrl();
    case kPrivacy:
      return parents::privacyPolicyUrl();
    default:
      return {};
  }
}

// The result also decides whether _onBtnSite acts at all: for a tag with a null type it neither
// tracks nor opens anything. A new outside link therefore needs a case here as well as in
// addressOf.
const char* ECMOuchiLayer::contentTypeOf(int tag) {
  switch (tag) {
    case kFaq:
      return "ouchi_faq";
    case kContact:
      return "ouchi_contact";
    case kLegalNotice:
      return "ouchi_tokusyou";
    case kPrivacy:
      return "ouchi_pp";
    case kTerms:
      return "ouchi_term";
    default:
      return nullptr;
  }
}

bool ECMOuchiLayer::init() {
  if (!ECMBaseConfigLayer::init()) return false;
  Vec2 vs = visibleSize();
  std::string background = ecmImage("ecm_ouchi_haikei.png");
  // A background that cannot be made is left out and the page still works with its buttons alone.
  if (auto s = createSprite(background, Vec2{vs.x / 2, 37})) addChild(s, kBackgroundZ);
  std::vector<Ptr<MenuItem>> items;
  for (const auto& b : kOuchiButtons) {
    auto cb = b.site ? ItemCallback([this](Ref* s) { _onBtnSite(s); })
                     : ItemCallback([this](Ref* s) { _onBtnSubConfig(s); });
    auto item = createMenuItem(ecmImage(b.normal), ecmImage(b.pressed), Vec2{vs.x / 2, vs.y - b.fromTop}, cb);
    item->setTag(b.tag);
    // The privacy-policy button shares the legal notice's place and stays hidden, so it takes no tap.
    if (b.tag == kPrivacy) item->setVisible(false);
    items.push_back(item);
    // These are plain pointers for lookup by tag and do not keep the items alive; the menu has to
    // hold the items for as long as button() may be called.
    buttons_.push_back(item.get());
  }
  auto menu = Menu::create(items);
  menu->setPosition(0, 0);
  addChild(menu, kMenuZ);
  uncacheTextures(
      {background, ecmImage("ecm_ouchi_btn_contents.png"), ecmImage("ecm_ouchi_btn_contents_on.png")});
  // Runs after the items are built from these pictures. The terms and privacy pictures are the two
  // pairs left in the cache.
  for (const auto& b : kOuchiButtons)
    if (b.tag != kTerms && b.tag != kPrivacy) uncacheTextures({ecmImage(b.normal), ecmImage(b.pressed)});
  return true;
}

// Taps are ignored while isEntering is true, so this is the moment from which the buttons respond.
void ECMOuchiLayer::onEnterTransitionDidFinish() {
  ECMBaseConfigLayer::onEnterTransitionDidFinish();
  isEntering = false;
}

void ECMOuchiLayer::onExit() {
  ECMBaseConfigLayer::onExit();
}

MenuItem* ECMOuchiLayer::button(int tag) const {
  return findTag(buttons_, tag);
}

void ECMOuchiLayer::_onBtnSubConfig(Ref* sender) {
  if (isEntering || isButtonBusy) return;
  // On success the flag stays set past the end of this method, and _subConfigClose clears it. This
  // keeps a quick second tap from stacking two pages.
  isButtonBusy = true;
  playButtonSound();
  // The same function serves as both the complete and the close listener, so the child page is
  // removed whichever way it ends.
  auto close = [this](Node* page, void* data) { _subConfigClose(page, data); };
  Ptr<Node> page;
  switch (static_cast<Node*>(sender)->getTag()) {
    case kAboutLumeko:
      // The first argument is the page type, which picks the pictures in picturesOf: 2 here and 3
      // for the next button.
      page = ECMOuchiDetailLayer::create(2, this, close, nullptr, close, nullptr);
      break;
    case kAboutApp:
      page = ECMOuchiDetailLayer::create(3, this, close, nullptr, close, nullptr);
      break;
    case kHowToPlay:
      page = ECMOuchiHowtoplayLayer::create(this, close, nullptr, close, nullptr);
      break;
    case kAboutStore:
      page = ECMOuchiDetailLayer::create(4, this, close, nullptr, close, nullptr);
      break;
    default:
      break;
  }
  // Without a page nobody would call _subConfigClose, so the flag must be cleared here or the
  // buttons would stay dead.
  if (page)
    addChild(page, kSubPageZ);
  else
    isButtonBusy = false;
}

void ECMOuchiLayer::_subConfigClose(Node* page, void*) {
  // Holds a reference to this page until the method ends, so that the flag can still be written
  // after the child and the listeners it carries are gone.
  Ptr<Node> keep(this);
  removeChild(page, true);
  isButtonBusy = false;
}

void ECMOuchiLayer::_onBtnSite(Ref* sender) {
  if (isEntering || isButtonBusy) return;
  isButtonBusy = true;
  playButtonSound();
  int tag = static_cast<Node*>(sender)->getTag();
  // The event is sent before the link or dialog opens.
  if (const char* type = contentTypeOf(tag)) {
    trackEvent(type, "");
    if (tag == kTerms) {
      // A terms file that cannot be read gives an empty text, and the dialog is still shown with
      // its title.
      std::string text = Files::instance().readText(kTermsFile).value_or("");
      VLib::VDeviceBridgeEngine::sharedEngine()->showDialogWithTarget(this, kTermsDialogTag, kTermsTitle,
                                                                      text);
    } else {
      parents::openWebLink(addressOf(tag));
    }
  }
  // Cleared at once, unlike in _onBtnSubConfig, because neither the link nor the dialog reports
  // back through _subConfigClose.
  isButtonBusy = false;
}

// The terms dialog only informs, and the busy flag is already clear by the time it is answered, so
// a button press in it needs no action.
void ECMOuchiLayer::dialogButtonCallback(int, int) {}

// --- the how-to-play list

Ptr<ECMOuchiHowtoplayLayer> ECMOuchiHowtoplayLayer::create(Node* parent, DialogListener complete,
                                                           void* completedData, DialogListener close,
                                                           void* closeData) {
  auto page = make<ECMOuchiHowtoplayLayer>();
  page->setProtocol(parent, std::move(complete), completedData, std::move(close), closeData);
  page->init();
  return page;
}

bool ECMOuchiHowtoplayLayer::init() {
  if (!ECMBaseConfigLayer::init()) return false;
  Vec2 vs = visibleSize();
  std::string backgroundFile = ecmImage("ecm_ouchi_haikei_asobikata.png");
  auto background = Sprite::create(backgroundFile);
  // The background picture sets the height of the scrolled content, and the buttons are placed
  // down from that height. Without the picture the content is as tall as the view.
  float height = background ? background->getContentSize().height : vs.y;
  if (background) background->setPosition(vs.x / 2, height / 2);

  std::vector<Ptr<MenuItem>> items;
  for (int i = 0; i < kGames; ++i) {
    // With a picture 800 points tall, the first button stands at 800 - 96 = 704 and the last at
    // 800 - 96 - 567 = 137.
    float y = height - kFirstGameFromTop - kGameStep * static_cast<float>(i);
    auto item = createMenuItem(ecmImage(kGameButtons[i].normal), ecmImage(kGameButtons[i].pressed),
                               Vec2{vs.x / 2, y}, [this](Ref* s) { _onBtnSubConfig(s); });
    item->setTag(i + 1);
    items.push_back(item);
    buttons_.push_back(item.get());
  }
  auto menu = ECMScrollMenu::createWithArray(items);
  menu->setContentSize({vs.x, height});
  menu->setPosition(0, 0);
  auto view = ECMScrollView::create(menu);
  view->setBounceable(false);
  view->setDirection(ScrollDirection::Vertical);
  view->setViewSize({vs.x, vs.y});
  view->setPosition(0, 0);
  if (background) view->getContainer()->addChild(background, 0);
  // The list opens at its top.
  view->setContentOffset(view->minContainerOffset(), false);
  list_ = view.get();
  addChild(view, 1);

  uncacheTextures({backgroundFile});
  for (const auto& b : kGameButtons) uncacheTextures({ecmImage(b.normal), ecmImage(b.pressed)});
  return true;
}

void ECMOuchiHowtoplayLayer::onEnterTransitionDidFinish() {
  ECMBaseConfigLayer::onEnterTransitionDidFinish();
  isEntering = false;
}

void ECMOuchiHowtoplayLayer::onExit() {
  ECMBaseConfigLayer::onExit();
}

MenuItem* ECMOuchiHowtoplayLayer::button(int tag) const {
  return findTag(buttons_, tag);
}

void ECMOuchiHowtoplayLayer::_onBtnSubConfig(Ref* sender) {
  if (isEntering || isButtonBusy) return;
  isButtonBusy = true;
  playButtonSound();
  int tag = static_cast<Node*>(sender)->getTag();
  // Tags outside 1 to 8 would lead to page types without pictures: 9 would give 18 and so an empty
  // viewer.
  if (tag < 1 || tag > kGames) {
    isButtonBusy = false;
    return;
  }
  auto close = [this](Node* page, void* data) { _subConfigClose(page, data); };
  // Tag 1 opens page type 10 and tag 8 opens 17; tag 3, for instance, gives 3 + 10 - 1 = 12.
  addChild(ECMOuchiDetailLayer::create(tag + kFirstDetailPage - 1, this, close, nullptr, close, nullptr),
           kSubPageZ);
}

void ECMOuchiHowtoplayLayer::_subConfigClose(Node* page, void*) {
  Ptr<Node> keep(this);
  removeChild(page, true);
  isButtonBusy = false;
}

// --- the detail viewer

Ptr<ECMOuchiDetailLayer> ECMOuchiDetailLayer::create(int pageType, Node* parent, DialogListener complete,
                                                     void* completedData, DialogListener close,
                                                     void* closeData) {
  auto page = make<ECMOuchiDetailLayer>(pageType);
  page->setProtocol(parent, std::move(complete), completedData, std::move(close), closeData);
  page->init();
  return page;
}

// Types 2 to 4 are opened from the main page and 10 to 17 from the game list. Types 1 and 5 belong
// to those two pages themselves and have no pictures.
std::vector<std::string> ECMOuchiDetailLayer::picturesOf(int pageType) {
  switch (pageType) {
    case 2:
      return {"ecm_page_aboutlumeko1.png"};
    case 3:
      return {"ecm_page_playlumeko1.png", "ecm_page_playlumeko2.png", "ecm_page_playlumeko3.png"};
    case 4:
      return {"ecm_page_aboutstore.png"};
    case 10:
      return {"ecm_page_playgreetings.png"};
    case 11:
      return {"ecm_page_playtwinkle.png"};
    case 12:
      return {"ecm_page_playeigodekaruta.png"};
    case 13:
      return {"ecm_page_playhowmany.png"};
    case 14:
      return {"ecm_page_playpicturebook1.png", "ecm_page_playpicturebook2.png"};
    case 15:
      return {"ecm_page_playwhatsthisanimal.png"};
    case 16:
      return {"ecm_page_playcatcher1.png", "ecm_page_playcatcher2.png"};
    case 17:
      return {"ecm_page_playitsshowtime1.png", "ecm_page_playitsshowtime2.png"};
    default:
      return {};
  }
}

// Starts from the total and takes off one height at a time, so that what remains is the bottom
// edge of the current picture. Heights 500.6 and 301 become 500 and 301, total 801: the first
// centre is 301 + 250 = 551, the second 0 + 150 = 150. An empty list gives height 0 and no
// centres.
ECMOuchiDetailLayer::Stack ECMOuchiDetailLayer::stack(const std::vector<float>& heights) {
  // Whole points: a picture's height drops its fraction, and so does its half.
  std::vector<long> h;
  for (float v : heights) h.push_back(static_cast<long>(std::floor(v)));
  Stack s;
  long below = 0;
  for (long v : h) below += v;
  s.height = static_cast<float>(below);
  for (long v : h) {
    below -= v;
    s.centres.push_back(static_cast<float>(below + v / 2));
  }
  return s;
}

bool ECMOuchiDetailLayer::init() {
  if (!ECMBaseConfigLayer::init()) return false;
  Vec2 vs = visibleSize();
  std::vector<Ptr<Sprite>> sprites;
  std::vector<float> heights;
  for (const auto& name : picturesOf(getPageType())) {
    std::string path = ecmImage(name);
    // Height and sprite are added together or not at all, which keeps both lists in step with the
    // centres used below. A picture that fails to load leaves no gap in the stack.
    if (auto s = Sprite::create(path)) {
      heights.push_back(s->getContentSize().height);
      sprites.push_back(s);
    }
    uncacheTextures({path});
  }
  Stack st = stack(heights);
  auto container = Layer::create();
  container->setPosition(0, 0);
  container->setContentSize({vs.x, st.height});
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    sprites[i]->setPosition(vs.x / 2, st.centres[i]);
    container->addChild(sprites[i]);
  }
  // The offset set below puts the content's top edge on the view's: with a view of 480 points,
  // content of 801 gives -321 and content of 300 gives 180.
  auto view = ScrollView::create({vs.x, vs.y}, container);
  view->setPosition(0, 0);
  view->setDirection(ScrollDirection::Vertical);
  view->setBounceable(false);
  // The top of the first picture shows first, also when the pictures are shorter than the view.
  view->setContentOffset({0, vs.y - st.height}, false);
  scroller_ = view.get();
  addChild(view, 2);
  return true;
}

void ECMOuchiDetailLayer::onEnterTransitionDidFinish() {
  ECMBaseConfigLayer::onEnterTransitionDidFinish();
  isEntering = false;
}

void ECMOuchiDetailLayer::onExit() {
  ECMBaseConfigLayer::onExit();
}
