/*
 * Turns a category number and a card number into the words and file names that belong to them. Two
 * fixed tables hold the words, and the lookups check their numbers before touching a table, so a
 * number out of range gives an empty text. File names are built from the same words, so the tables
 * decide which files are asked for.
 */
#include "games/eek/catalogue.hpp"

#include "games/eek/rules.hpp"

using namespace eek;

// Twelve categories of sixteen words. A category's name does not always cover all its cards: "fruits"
// holds vegetables too, "birds" small creatures, "color" the shapes. The card names only build file
// names, so some run words together ("hotairballoon") or keep a hyphen ("sunny-sideup"); the voice and
// the written word say them as they are said.
const std::array<const char*, kCategories> EEKUtil::CategoryNames = {
    "fruits", "vehicles", "animals", "birds", "food",       "house",
    "color",  "nature",   "sports",  "jobs",  "stationery", "bodyparts"};

// Rows follow CategoryNames and a word's place in its row is its card number: CardNames[0][2] is
// "carrot". Moving a word renumbers its card, and respelling it changes the names of its picture
// and voice files. Each row needs all sixteen words; a shorter one would still compile and leave
// null pointers that isCard lets through.
const std::array<std::array<const char*, kCards>, kCategories> EEKUtil::CardNames = {{
    {"apple", "cabbage", "carrot", "cucumber", "eggplant", "grape", "melon", "onion", "pear", "pineapple",
     "potato", "pumpkin", "radish", "strawberry", "tomato", "watermelon"},
    {"airplane", "ambulance", "bicycle", "bus", "car", "firetruck", "helicopter", "hotairballoon",
     "motorcycle", "rocket", "ship", "taxi", "train", "unicycle", "wheelchair", "yacht"},
    {"bear", "camel", "cat", "cow", "dog", "elephant", "giraffe", "kangaroo", "lion", "mouse", "pig",
     "rabbit", "sheep", "snake", "squirrel", "tiger"},
    {"ant", "bee", "beetle", "butterfly", "crow", "dragonfly", "eagle", "fly", "hornet", "ladybug",
     "mosquito", "owl", "parrot", "pigeon", "snail", "swan"},
    {"boiledegg", "bread", "cake", "candy", "chocolate", "cookie", "hamburger", "icecream", "juice", "milk",
     "rice", "salad", "sandwich", "soup", "steak", "sunny-sideup"},
    {"air-conditioner", "bathroom", "bed", "chair", "door", "fan", "house", "kitchen", "ladder", "microwave",
     "refrigerator", "shelf", "sofa", "stairs", "table", "television"},
    {"black", "blue", "brown", "circle", "gray", "green", "line", "orange", "pink", "purple", "rectangle",
     "red", "square", "triangle", "white", "yellow"},
    {"cave", "cloud", "desert", "earth", "forest", "moon", "mountain", "pond", "rain", "river", "sea", "snow",
     "star", "sun", "volcano", "waterfall"},
    {"baseball", "basketball", "boxing", "cycling", "fencing", "hockey", "running", "sailing", "skating",
     "skiing", "soccer", "surfing", "swimming", "table-tennis", "tennis", "volleyball"},
    {"announcer", "astronaut", "barber", "caregiver", "carpenter", "cook", "doctor", "firefighter",
     "flightattendant", "florist", "nurse", "pilot", "policeofficer", "scientist", "singer", "teacher"},
    {"abacus", "blackboard", "calculator", "chalk", "clock", "envelope", "eraser", "glue", "holepuncher",
     "notebook", "paperclip", "pen", "pencil", "ruler", "scissors", "stapler"},
    {"arm", "ear", "elbow", "eye", "eyebrow", "face", "finger", "foot", "forehead", "hand", "knee", "leg",
     "mouth", "neck", "nose", "tongue"},
}};

std::string EEKUtil::getCategoryName(int category) {
  return isCategory(category) ? CategoryNames[category] : "";
}

// The result is never null and points to a literal, so it may be kept for the life of the program.
const char* EEKUtil::getCardName(int category, int card) {
  return isCategory(category) && isCard(card) ? CardNames[category][card] : "";
}

// The check comes first because the array lookup has none. Category 4, card 15 gives
// "eek_food_card_sunny-sideup.png".
std::string EEKUtil::createCardImgFileName(int category, int card) {
  if (!isCategory(category) || !isCard(card)) return "";
  return "eek_" + getCategoryName(category) + "_card_" + CardNames[category][card] + ".png";
}

// Category 7, card 13 gives "eek_nature_voice_sun.mp3", the same word as in the card's picture
// name.
std::string EEKUtil::createCardVoiceFileName(int category, int card) {
  if (!isCategory(category) || !isCard(card)) return "";
  return "eek_" + getCategoryName(category) + "_voice_" + CardNames[category][card] + ".mp3";
}

std::array<int, kCards> EEKUtil::createRandomIndexs() {
  return eek::singleCycle();
}
