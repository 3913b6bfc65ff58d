#include "games/eek/catalogue.hpp"

#include "games/eek/rules.hpp"

using namespace eek;

// Words a four-year-old knows, each with a picture that no other card of its category resembles.
// "fruits" holds vegetables too, "birds" small creatures, "color" a few shapes.
const std::array<const char*, kCategories> EEKUtil::CategoryNames = {
    "fruits", "vehicles", "animals", "birds", "food",       "house",
    "color",  "nature",   "sports",  "jobs",  "stationery", "bodyparts"};

const std::array<std::array<const char*, kCards>, kCategories> EEKUtil::CardNames = {{
    {"apple", "banana", "broccoli", "carrot", "cherry", "corn", "eggplant", "grape", "lemon", "melon",
     "onion", "pineapple", "potato", "strawberry", "tomato", "watermelon"},
    {"airplane", "ambulance", "bicycle", "boat", "bus", "car", "firetruck", "helicopter", "motorcycle",
     "rocket", "scooter", "ship", "taxi", "tractor", "train", "truck"},
    {"bear", "cat", "cow", "dog", "elephant", "giraffe", "horse", "kangaroo", "lion", "monkey", "mouse",
     "panda", "pig", "rabbit", "sheep", "tiger"},
    {"ant", "bee", "beetle", "butterfly", "chicken", "duck", "eagle", "flamingo", "ladybug", "owl", "parrot",
     "peacock", "penguin", "snail", "spider", "swan"},
    {"bread", "cake", "candy", "chocolate", "cookie", "doughnut", "egg", "fries", "hamburger", "icecream",
     "juice", "milk", "pizza", "rice", "sandwich", "spaghetti"},
    {"bathtub", "bed", "broom", "bucket", "chair", "clock", "door", "house", "key", "ladder", "sofa",
     "telephone", "television", "toilet", "umbrella", "window"},
    {"black", "blue", "brown", "diamond", "gray", "green", "heart", "orange", "pink", "purple", "rainbow",
     "red", "star", "triangle", "white", "yellow"},
    {"cactus", "cloud", "earth", "fire", "flower", "leaf", "moon", "mountain", "mushroom", "rock", "sea",
     "snow", "sun", "tree", "volcano", "water"},
    {"baseball", "basketball", "bowling", "boxing", "cycling", "hockey", "running", "sailing", "skating",
     "skiing", "soccer", "surfing", "swimming", "table-tennis", "tennis", "volleyball"},
    {"artist", "astronaut", "builder", "cook", "detective", "doctor", "farmer", "firefighter", "judge",
     "mechanic", "pilot", "policeofficer", "scientist", "singer", "student", "teacher"},
    {"abacus", "backpack", "book", "calendar", "clipboard", "crayon", "envelope", "notebook", "paintbrush",
     "palette", "paperclip", "pen", "pencil", "pin", "ruler", "scissors"},
    {"arm", "bone", "brain", "ear", "eye", "face", "finger", "foot", "hand", "heart", "leg", "lungs", "mouth",
     "nose", "tongue", "tooth"},
}};

std::string EEKUtil::getCategoryName(int category) {
  return isCategory(category) ? CategoryNames[category] : "";
}

const char* EEKUtil::getCardName(int category, int card) {
  return isCategory(category) && isCard(card) ? CardNames[category][card] : "";
}

std::string EEKUtil::createCardImgFileName(int category, int card) {
  if (!isCategory(category) || !isCard(card)) return "";
  return "eek_" + getCategoryName(category) + "_card_" + CardNames[category][card] + ".png";
}

std::string EEKUtil::createCardVoiceFileName(int category, int card) {
  if (!isCategory(category) || !isCard(card)) return "";
  return "eek_" + getCategoryName(category) + "_voice_" + CardNames[category][card] + ".mp3";
}

std::array<int, kCards> EEKUtil::createRandomIndexs() {
  return eek::singleCycle();
}
