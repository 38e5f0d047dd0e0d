// The catalogue is data: these tests guard its form (names, series, markup, formats, bytes,
// lengths) and the texts that are fixed word for word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "language/Language.h"

namespace {

struct NamedText {
    const char* name;
    const char* text;
};
struct NamedLength {
    const char* name;
    size_t length;
};

// Texts that are fixed word for word, byte for byte.
const NamedText fixedTexts[] = {
    {"NULL", ""},
    {"LANGUAGENAME", "English"},
    {"LANGUAGECODEPAGE", ""},
    {"THOUSANDSEPARATOR", ","},
    {"DECIMALSEPARATOR", "."},
    {"PLACEHOLDER0", " "},
    {"PLACEHOLDER1", " "},
    {"PLACEHOLDER2", " "},
    {"PLACEHOLDER3", " "},
    {"DIK_NONE", ""},
    {"DIK_UNKNOWN", "UNKNOWN"},
    {"DIK_ESCAPE", "ESC"},
    {"DIK_1", "1"},
    {"DIK_2", "2"},
    {"DIK_3", "3"},
    {"DIK_4", "4"},
    {"DIK_5", "5"},
    {"DIK_6", "6"},
    {"DIK_7", "7"},
    {"DIK_8", "8"},
    {"DIK_9", "9"},
    {"DIK_0", "0"},
    {"DIK_MINUS", "MINUS"},
    {"DIK_EQUALS", "EQUALS"},
    {"DIK_BACK", "BACKSPACE"},
    {"DIK_TAB", "TAB"},
    {"DIK_Q", "Q"},
    {"DIK_W", "W"},
    {"DIK_E", "E"},
    {"DIK_R", "R"},
    {"DIK_T", "T"},
    {"DIK_Y", "Y"},
    {"DIK_U", "U"},
    {"DIK_I", "I"},
    {"DIK_O", "O"},
    {"DIK_P", "P"},
    {"DIK_LBRACKET", "LBRACKET"},
    {"DIK_RBRACKET", "RBRACKET"},
    {"DIK_RETURN", "ENTER"},
    {"DIK_LCONTROL", "LCONTROL"},
    {"DIK_A", "A"},
    {"DIK_S", "S"},
    {"DIK_D", "D"},
    {"DIK_F", "F"},
    {"DIK_G", "G"},
    {"DIK_H", "H"},
    {"DIK_J", "J"},
    {"DIK_K", "K"},
    {"DIK_L", "L"},
    {"DIK_SEMICOLON", "SEMICOLON"},
    {"DIK_APOSTROPHE", "APOSTROPHE"},
    {"DIK_GRAVE", "GRAVE"},
    {"DIK_LSHIFT", "LSHIFT"},
    {"DIK_BACKSLASH", "BACKSLASH"},
    {"DIK_Z", "Z"},
    {"DIK_X", "X"},
    {"DIK_C", "C"},
    {"DIK_V", "V"},
    {"DIK_B", "B"},
    {"DIK_N", "N"},
    {"DIK_M", "M"},
    {"DIK_COMMA", "COMMA"},
    {"DIK_PERIOD", "PERIOD"},
    {"DIK_SLASH", "SLASH"},
    {"DIK_RSHIFT", "RSHIFT"},
    {"DIK_MULTIPLY", "MULTIPLY"},
    {"DIK_LMENU", "LALT"},
    {"DIK_SPACE", "SPACE"},
    {"DIK_CAPITAL", "CAPITAL"},
    {"DIK_F1", "F1"},
    {"DIK_F2", "F2"},
    {"DIK_F3", "F3"},
    {"DIK_F4", "F4"},
    {"DIK_F5", "F5"},
    {"DIK_F6", "F6"},
    {"DIK_F7", "F7"},
    {"DIK_F8", "F8"},
    {"DIK_F9", "F9"},
    {"DIK_F10", "F10"},
    {"DIK_NUMLOCK", "NUMLOCK"},
    {"DIK_SCROLL", "SCROLL"},
    {"DIK_NUMPAD7", "NUMPAD7"},
    {"DIK_NUMPAD8", "NUMPAD8"},
    {"DIK_NUMPAD9", "NUMPAD9"},
    {"DIK_SUBTRACT", "SUBTRACT"},
    {"DIK_NUMPAD4", "NUMPAD4"},
    {"DIK_NUMPAD5", "NUMPAD5"},
    {"DIK_NUMPAD6", "NUMPAD6"},
    {"DIK_ADD", "ADD"},
    {"DIK_NUMPAD1", "NUMPAD1"},
    {"DIK_NUMPAD2", "NUMPAD2"},
    {"DIK_NUMPAD3", "NUMPAD3"},
    {"DIK_NUMPAD0", "NUMPAD0"},
    {"DIK_DECIMAL", "DECIMAL"},
    {"DIK_OEM_102", "OEM 102"},
    {"DIK_F11", "F11"},
    {"DIK_F12", "F12"},
    {"DIK_F13", "F13"},
    {"DIK_F14", "F14"},
    {"DIK_F15", "F15"},
    {"DIK_KANA", "KANA"},
    {"DIK_ABNT_C1", "ABNT C1"},
    {"DIK_CONVERT", "CONVERT"},
    {"DIK_NOCONVERT", "NOCONVERT"},
    {"DIK_YEN", "YEN"},
    {"DIK_ABNT_C2", "ABNT C2"},
    {"DIK_NUMPADEQUALS", "NUMPADEQUALS"},
    {"DIK_PREVTRACK", "PREVTRACK"},
    {"DIK_AT", "AT"},
    {"DIK_COLON", "COLON"},
    {"DIK_UNDERLINE", "UNDERLINE"},
    {"DIK_KANJI", "KANJI"},
    {"DIK_STOP", "STOP"},
    {"DIK_AX", "AX"},
    {"DIK_UNLABELED", "UNLABELED"},
    {"DIK_NEXTTRACK", "NEXTTRACK"},
    {"DIK_NUMPADENTER", "NUMPADENTER"},
    {"DIK_RCONTROL", "RCONTROL"},
    {"DIK_MUTE", "MUTE"},
    {"DIK_CALCULATOR", "CALCULATOR"},
    {"DIK_PLAYPAUSE", "PLAYPAUSE"},
    {"DIK_MEDIASTOP", "MEDIASTOP"},
    {"DIK_VOLUMEDOWN", "VOLUMEDOWN"},
    {"DIK_VOLUMEUP", "VOLUMEUP"},
    {"DIK_WEBHOME", "WEBHOME"},
    {"DIK_NUMPADCOMMA", "NUMPADCOMMA"},
    {"DIK_DIVIDE", "DIVIDE"},
    {"DIK_SYSRQ", "SYSRQ"},
    {"DIK_RMENU", "RALT"},
    {"DIK_PAUSE", "PAUSE"},
    {"DIK_HOME", "HOME"},
    {"DIK_UP", "\x05"},
    {"DIK_PRIOR", "PRIOR"},
    {"DIK_LEFT", "\x03"},
    {"DIK_RIGHT", "\x04"},
    {"DIK_END", "END"},
    {"DIK_DOWN", "\x06"},
    {"DIK_NEXT", "NEXT"},
    {"DIK_INSERT", "INSERT"},
    {"DIK_DELETE", "DELETE"},
    {"DIK_LWIN", "LWIN"},
    {"DIK_RWIN", "RWIN"},
    {"DIK_APPS", "APPS"},
    {"DIK_POWER", "POWER"},
    {"DIK_SLEEP", "SLEEP"},
    {"DIK_WAKE", "WAKE"},
    {"DIK_WEBSEARCH", "WEBSEARCH"},
    {"DIK_WEBFAVORITES", "WEBFAVORITES"},
    {"DIK_WEBREFRESH", "WEBREFRESH"},
    {"DIK_WEBSTOP", "WEBSTOP"},
    {"DIK_WEBFORWARD", "WEBFORWARD"},
    {"DIK_WEBBACK", "WEBBACK"},
    {"DIK_MYCOMPUTER", "MYCOMPUTER"},
    {"DIK_MAIL", "MAIL"},
    {"DIK_MEDIASELECT", "MEDIASELECT"},
    {"DIK_JOYUP", "JOYUP"},
    {"DIK_JOYDOWN", "JOYDOWN"},
    {"DIK_JOYLEFT", "JOYLEFT"},
    {"DIK_JOYRIGHT", "JOYRIGHT"},
    {"DIK_JOYBUTTON0", "JOYBUTTON0"},
    {"DIK_JOYBUTTON1", "JOYBUTTON1"},
    {"DIK_JOYBUTTON2", "JOYBUTTON2"},
    {"DIK_JOYBUTTON3", "JOYBUTTON3"},
    {"DIK_JOYBUTTON4", "JOYBUTTON4"},
    {"DIK_JOYBUTTON5", "JOYBUTTON5"},
    {"DIK_JOYBUTTON6", "JOYBUTTON6"},
    {"DIK_JOYBUTTON7", "JOYBUTTON7"},
    {"DIK_JOYBUTTON8", "JOYBUTTON8"},
    {"DIK_JOYBUTTON9", "JOYBUTTON9"},
    {"DIK_JOYBUTTON10", "JOYBUTTON10"},
    {"DIK_JOYBUTTON11", "JOYBUTTON11"},
    {"DIK_JOYBUTTON12", "JOYBUTTON12"},
    {"DIK_JOYBUTTON13", "JOYBUTTON13"},
    {"DIK_JOYBUTTON14", "JOYBUTTON14"},
    {"DIK_JOYBUTTON15", "JOYBUTTON15"},
    {"DIK_JOYBUTTON16", "JOYBUTTON16"},
    {"DIK_JOYBUTTON17", "JOYBUTTON17"},
    {"DIK_JOYBUTTON18", "JOYBUTTON18"},
    {"DIK_JOYBUTTON19", "JOYBUTTON19"},
    {"DIK_JOYBUTTON20", "JOYBUTTON20"},
    {"DIK_JOYBUTTON21", "JOYBUTTON21"},
    {"DIK_JOYBUTTON22", "JOYBUTTON22"},
    {"DIK_JOYBUTTON23", "JOYBUTTON23"},
    {"DIK_JOYBUTTON24", "JOYBUTTON24"},
    {"DIK_JOYBUTTON25", "JOYBUTTON25"},
    {"DIK_JOYBUTTON26", "JOYBUTTON26"},
    {"DIK_JOYBUTTON27", "JOYBUTTON27"},
    {"DIK_JOYBUTTON28", "JOYBUTTON28"},
    {"DIK_JOYBUTTON29", "JOYBUTTON29"},
    {"DIK_JOYBUTTON30", "JOYBUTTON30"},
    {"DIK_JOYBUTTON31", "JOYBUTTON31"},
    {"DIK_MOUSEUP", "MOUSEUP"},
    {"DIK_MOUSEDOWN", "MOUSEDOWN"},
    {"DIK_MOUSELEFT", "MOUSELEFT"},
    {"DIK_MOUSERIGHT", "MOUSERIGHT"},
    {"DIK_MOUSEBUTTON0", "MOUSEBUTTON0"},
    {"DIK_MOUSEBUTTON1", "MOUSEBUTTON1"},
    {"DIK_MOUSEBUTTON2", "MOUSEBUTTON2"},
    {"DIK_MOUSEBUTTON3", "MOUSEBUTTON3"},
    {"COUNTRYNONE", "not specified"},
    {"COUNTRYAF", "Afghanistan"},
    {"COUNTRYAL", "Albania"},
    {"COUNTRYDZ", "Algeria"},
    {"COUNTRYAS", "American Samoa"},
    {"COUNTRYAD", "Andorra"},
    {"COUNTRYAO", "Angola"},
    {"COUNTRYAI", "Anguilla"},
    {"COUNTRYAQ", "Antarctica"},
    {"COUNTRYAG", "Antigua and Barbuda"},
    {"COUNTRYAR", "Argentina"},
    {"COUNTRYAM", "Armenia"},
    {"COUNTRYAW", "Aruba"},
    {"COUNTRYAU", "Australia"},
    {"COUNTRYAT", "Austria"},
    {"COUNTRYAZ", "Azerbaijan"},
    {"COUNTRYBS", "Bahamas"},
    {"COUNTRYBH", "Bahrain"},
    {"COUNTRYBD", "Bangladesh"},
    {"COUNTRYBB", "Barbados"},
    {"COUNTRYBY", "Belarus"},
    {"COUNTRYBE", "Belgium"},
    {"COUNTRYBZ", "Belize"},
    {"COUNTRYBJ", "Benin"},
    {"COUNTRYBM", "Bermuda"},
    {"COUNTRYBT", "Bhutan"},
    {"COUNTRYBO", "Bolivia"},
    {"COUNTRYBA", "Bosnia and Herzegowina"},
    {"COUNTRYBW", "Botswana"},
    {"COUNTRYBV", "Bouvet Island"},
    {"COUNTRYBR", "Brazil"},
    {"COUNTRYIO", "British Indian Ocean Territory"},
    {"COUNTRYBN", "Brunei Darussalam"},
    {"COUNTRYBG", "Bulgaria"},
    {"COUNTRYBF", "Burkina Faso"},
    {"COUNTRYBI", "Burundi"},
    {"COUNTRYKH", "Cambodia"},
    {"COUNTRYCM", "Cameroon"},
    {"COUNTRYCA", "Canada"},
    {"COUNTRYCV", "Cape Verde"},
    {"COUNTRYKY", "Cayman Islands"},
    {"COUNTRYCF", "Central African Republic"},
    {"COUNTRYTD", "Chad"},
    {"COUNTRYCL", "Chile"},
    {"COUNTRYCN", "China"},
    {"COUNTRYCX", "Christmas Island"},
    {"COUNTRYCC", "Cocos Islands"},
    {"COUNTRYCO", "Colombia"},
    {"COUNTRYKM", "Comoros"},
    {"COUNTRYCG", "Congo"},
    {"COUNTRYCD", "Congo, the Democratic Republic of the"},
    {"COUNTRYCK", "Cook Islands"},
    {"COUNTRYCR", "Costa Rica"},
    {"COUNTRYCI", "Cote d'Ivoire"},
    {"COUNTRYHR", "Croatia"},
    {"COUNTRYCU", "Cuba"},
    {"COUNTRYCY", "Cyprus"},
    {"COUNTRYCZ", "Czech Republic"},
    {"COUNTRYDK", "Denmark"},
    {"COUNTRYDJ", "Djibouti"},
    {"COUNTRYDM", "Dominica"},
    {"COUNTRYDO", "Dominican Republic"},
    {"COUNTRYTP", "East Timor"},
    {"COUNTRYEC", "Ecuador"},
    {"COUNTRYEG", "Egypt"},
    {"COUNTRYSV", "El Salvador"},
    {"COUNTRYGQ", "Equatorial Guinea"},
    {"COUNTRYER", "Eritrea"},
    {"COUNTRYEE", "Estonia"},
    {"COUNTRYET", "Ethiopia"},
    {"COUNTRYFK", "Falkland Islands / Malvinas"},
    {"COUNTRYFO", "Faroe Islands"},
    {"COUNTRYFJ", "Fiji"},
    {"COUNTRYFI", "Finland"},
    {"COUNTRYFR", "France"},
    {"COUNTRYFX", "France, Metropolitan"},
    {"COUNTRYGF", "French Guiana"},
    {"COUNTRYPF", "French Polynesia"},
    {"COUNTRYTF", "French Southern Territories"},
    {"COUNTRYGA", "Gabon"},
    {"COUNTRYGM", "Gambia"},
    {"COUNTRYGE", "Georgia"},
    {"COUNTRYDE", "Germany"},
    {"COUNTRYGH", "Ghana"},
    {"COUNTRYGI", "Gibraltar"},
    {"COUNTRYGR", "Greece"},
    {"COUNTRYGL", "Greenland"},
    {"COUNTRYGD", "Grenada"},
    {"COUNTRYGP", "Guadeloupe"},
    {"COUNTRYGU", "Guam"},
    {"COUNTRYGT", "Guatemala"},
    {"COUNTRYGN", "Guinea"},
    {"COUNTRYGW", "Guinea-Bissau"},
    {"COUNTRYGY", "Guyana"},
    {"COUNTRYHT", "Haiti"},
    {"COUNTRYHM", "Heard and Mc Donald Islands"},
    {"COUNTRYVA", "Holy See / Vatican City State"},
    {"COUNTRYHN", "Honduras"},
    {"COUNTRYHK", "Hong Kong"},
    {"COUNTRYHU", "Hungary"},
    {"COUNTRYIS", "Iceland"},
    {"COUNTRYIN", "India"},
    {"COUNTRYID", "Indonesia"},
    {"COUNTRYIR", "Iran, Islamic Republic of"},
    {"COUNTRYIQ", "Iraq"},
    {"COUNTRYIE", "Ireland"},
    {"COUNTRYIL", "Israel"},
    {"COUNTRYIT", "Italy"},
    {"COUNTRYJM", "Jamaica"},
    {"COUNTRYJP", "Japan"},
    {"COUNTRYJO", "Jordan"},
    {"COUNTRYKZ", "Kazakhstan"},
    {"COUNTRYKE", "Kenya"},
    {"COUNTRYKI", "Kiribati"},
    {"COUNTRYKP", "Korea, North"},
    {"COUNTRYKR", "Korea, South"},
    {"COUNTRYKW", "Kuwait"},
    {"COUNTRYKG", "Kyrgyzstan"},
    {"COUNTRYLA", "Lao People's Democratic Republic"},
    {"COUNTRYLV", "Latvia"},
    {"COUNTRYLB", "Lebanon"},
    {"COUNTRYLS", "Lesotho"},
    {"COUNTRYLR", "Liberia"},
    {"COUNTRYLY", "Libyan Arab Jamahiriya"},
    {"COUNTRYLI", "Liechtenstein"},
    {"COUNTRYLT", "Lithuania"},
    {"COUNTRYLU", "Luxembourg"},
    {"COUNTRYMO", "Macau"},
    {"COUNTRYMK", "F.Y.R.O.M."},
    {"COUNTRYMG", "Madagascar"},
    {"COUNTRYMW", "Malawi"},
    {"COUNTRYMY", "Malaysia"},
    {"COUNTRYMV", "Maldives"},
    {"COUNTRYML", "Mali"},
    {"COUNTRYMT", "Malta"},
    {"COUNTRYMH", "Marshall Islands"},
    {"COUNTRYMQ", "Martinique"},
    {"COUNTRYMR", "Mauritania"},
    {"COUNTRYMU", "Mauritius"},
    {"COUNTRYYT", "Mayotte"},
    {"COUNTRYMX", "Mexico"},
    {"COUNTRYFM", "Micronesia, Federated States of"},
    {"COUNTRYMD", "Moldova, Republic of"},
    {"COUNTRYMC", "Monaco"},
    {"COUNTRYMN", "Mongolia"},
    {"COUNTRYMS", "Montserrat"},
    {"COUNTRYMA", "Morocco"},
    {"COUNTRYMZ", "Mozambique"},
    {"COUNTRYMM", "Myanmar"},
    {"COUNTRYNA", "Namibia"},
    {"COUNTRYNR", "Nauru"},
    {"COUNTRYNP", "Nepal"},
    {"COUNTRYNL", "Netherlands"},
    {"COUNTRYAN", "Netherlands Antilles"},
    {"COUNTRYNC", "New Caledonia"},
    {"COUNTRYNZ", "New Zealand"},
    {"COUNTRYNI", "Nicaragua"},
    {"COUNTRYNE", "Niger"},
    {"COUNTRYNG", "Nigeria"},
    {"COUNTRYNU", "Niue"},
    {"COUNTRYNF", "Norfolk Island"},
    {"COUNTRYMP", "Northern Mariana Islands"},
    {"COUNTRYNO", "Norway"},
    {"COUNTRYOM", "Oman"},
    {"COUNTRYPK", "Pakistan"},
    {"COUNTRYPW", "Palau"},
    {"COUNTRYPA", "Panama"},
    {"COUNTRYPG", "Papua New Guinea"},
    {"COUNTRYPY", "Paraguay"},
    {"COUNTRYPE", "Peru"},
    {"COUNTRYPH", "Philippines"},
    {"COUNTRYPN", "Pitcairn"},
    {"COUNTRYPL", "Poland"},
    {"COUNTRYPT", "Portugal"},
    {"COUNTRYPR", "Puerto Rico"},
    {"COUNTRYQA", "Qatar"},
    {"COUNTRYRE", "Reunion"},
    {"COUNTRYRO", "Romania"},
    {"COUNTRYRU", "Russian Federation"},
    {"COUNTRYRW", "Rwanda"},
    {"COUNTRYKN", "Saint Kitts and Nevis"},
    {"COUNTRYLC", "Saint Lucia"},
    {"COUNTRYVC", "Saint Vincent and the Grenadines"},
    {"COUNTRYWS", "Samoa"},
    {"COUNTRYSM", "San Marino"},
    {"COUNTRYST", "Sao Tome and Principe"},
    {"COUNTRYSA", "Saudi Arabia"},
    {"COUNTRYSN", "Senegal"},
    {"COUNTRYSC", "Seychelles"},
    {"COUNTRYSL", "Sierra Leone"},
    {"COUNTRYSG", "Singapore"},
    {"COUNTRYSK", "Slovakia"},
    {"COUNTRYSI", "Slovenia"},
    {"COUNTRYSB", "Solomon Islands"},
    {"COUNTRYSO", "Somalia"},
    {"COUNTRYZA", "South Africa"},
    {"COUNTRYGS", "South Georgia / South Sandwich Islands"},
    {"COUNTRYES", "Spain"},
    {"COUNTRYLK", "Sri Lanka"},
    {"COUNTRYSH", "St. Helena"},
    {"COUNTRYPM", "St. Pierre and Miquelon"},
    {"COUNTRYSD", "Sudan"},
    {"COUNTRYSR", "Suriname"},
    {"COUNTRYSJ", "Svalbard and Jan Mayen Islands"},
    {"COUNTRYSZ", "Swaziland"},
    {"COUNTRYSE", "Sweden"},
    {"COUNTRYCH", "Switzerland"},
    {"COUNTRYSY", "Syrian Arab Republic"},
    {"COUNTRYTW", "Taiwan"},
    {"COUNTRYTJ", "Tajikistan"},
    {"COUNTRYTZ", "Tanzania, United Republic of"},
    {"COUNTRYTH", "Thailand"},
    {"COUNTRYTG", "Togo"},
    {"COUNTRYTK", "Tokelau"},
    {"COUNTRYTO", "Tonga"},
    {"COUNTRYTT", "Trinidad and Tobago"},
    {"COUNTRYTN", "Tunisia"},
    {"COUNTRYTR", "Turkey"},
    {"COUNTRYTM", "Turkmenistan"},
    {"COUNTRYTC", "Turks and Caicos Islands"},
    {"COUNTRYTV", "Tuvalu"},
    {"COUNTRYUG", "Uganda"},
    {"COUNTRYUA", "Ukraine"},
    {"COUNTRYAE", "United Arab Emirates"},
    {"COUNTRYGB", "United Kingdom"},
    {"COUNTRYUS", "United States"},
    {"COUNTRYUM", "United States Minor Outlying Islands"},
    {"COUNTRYUY", "Uruguay"},
    {"COUNTRYUZ", "Uzbekistan"},
    {"COUNTRYVU", "Vanuatu"},
    {"COUNTRYVE", "Venezuela"},
    {"COUNTRYVN", "Viet Nam"},
    {"COUNTRYVG", "Virgin Islands, British"},
    {"COUNTRYVI", "Virgin Islands, U.S."},
    {"COUNTRYWF", "Wallis and Futuna Islands"},
    {"COUNTRYEH", "Western Sahara"},
    {"COUNTRYYE", "Yemen"},
    {"COUNTRYRS", "Serbia"},
    {"COUNTRYME", "Montenegro"},
    {"COUNTRYZM", "Zambia"},
    {"COUNTRYZW", "Zimbabwe"},
    {"CONFIRM", "Are you sure?"},
    {"YES", "Yes"},
    {"NO", "No"},
    {"OK", "OK"},
    {"DONE", "Done"},
    {"APPLY", "Apply"},
    {"OFF", "Off"},
    {"ON", "On"},
    {"BACK", "\x09  Back"},
    {"NEXT", "Next  \x0A"},
    {"CANCEL", "\x02  Cancel"},
    {"FINISH", "Finish"},
    {"HELP", "Help"},
    {"QUIT", "\x02  Quit"},
    {"STARTINGDOTS", "Starting..."},
    {"CONNECTED", "Connected."},
    {"FAILED", "Failed."},
    {"SUCCESS", "Success."},
    {"DONEDOT", "Done."},
    {"STOP", "Stop."},
    {"PLAYERS", "Players"},
    {"CLICKTOCHANGEPLAYERS", "Click here to change players."},
    {"ENTERYOURNAME", "Enter your name:"},
    {"HELLO", "Hello, %s!"},
    {"ADDPLAYER", "Add"},
    {"DELETEPLAYER", "Delete"},
    {"STARTGAME", "Start game"},
    {"HIGHSCORES", "High scores"},
    {"OPTIONS", "Options"},
    {"OPTIONSDOTS", "Options..."},
    {"WEBSITE", "Website"},
    {"WEBSITEHINT", "Visit official website"},
    {"GAMEPLAY", "Gameplay"},
    {"ALLOWCHEATS", "Allow cheats"},
    {"ALLOWCHEATSHINT", "Enable in-game cheat keys"},
    {"TUTORIAL", "In-game help"},
    {"TUTORIALHINT", "Show game instructions and tips as you play"},
    {"COLORBLIND", "Colorblind mode"},
    {"COLORBLINDHINT", "Highlights apples so that they are easier to see"},
    {"SHOWCLOCK", "In-game clock"},
    {"SHOWCLOCKHINT", "Show elapsed level time while playing"},
    {"GRAPHICS", "Graphics"},
    {"DETAIL", "Detail"},
    {"DETAILHINT", "Controls the amount of graphical detail and special effects"},
    {"ENUMDETAIL0", "Low"},
    {"ENUMDETAIL1", "High"},
    {"ADVANCEDOPTIONS", "Advanced Options"},
    {"VIDEOMODE", "Video mode"},
    {"VIDEOMODEHINT", "Screen resolution"},
    {"ENUMVIDEOMODES0", "320x240"},
    {"ENUMVIDEOMODES1", "640x480"},
    {"ENUMVIDEOMODES2", "800x600"},
    {"ENUMVIDEOMODES3", "1024x768"},
    {"FULLSCREEN", "Full screen"},
    {"FULLSCREENHINT", "Run game full-screen or in a window"},
    {"VSYNC", "V-Sync"},
    {"VSYNCHINT", "Use vertical sync for slower but smoother display"},
    {"MAXIMUMFPS", "Maximum fps"},
    {"MAXIMUMFPSHINT", "Limits the number of frames rendered per second"},
    {"BILINEARFILTER", "Bilinear filter"},
    {"BILINEARFILTERHINT", "Enable bilinear texture filtering"},
    {"SHOWFPS", "Show fps"},
    {"SHOWFPSHINT", "Shows on-screen frame rate counter"},
    {"SOUND", "Sound"},
    {"SOUNDQUALITY", "Audio quality"},
    {"SOUNDQUALITYHINT", "Overall sound quality (requires restart)"},
    {"ENUMSOUNDQUALITY0", "Low"},
    {"ENUMSOUNDQUALITY1", "High"},
    {"ENUMSOUNDQUALITY2", "Very high"},
    {"SOUNDVOLUME", "Sound volume"},
    {"MUSICVOLUME", "Music volume"},
    {"INGAMEMUSIC", "In-game music"},
    {"INGAMEMUSICHINT", "Enables music while you're playing"},
    {"CONTROLS", "Controls"},
    {"CONTROLSHINT", "Press the new key or joystick button for this control"},
    {"CONTROLSUP", "Jump"},
    {"CONTROLSDOWN", "Carry/Drop"},
    {"CONTROLSLEFT", "Move left"},
    {"CONTROLSRIGHT", "Move right"},
    {"CONTROLSFIRE", "Use"},
    {"CONTROLSALTFIRE", "Show statistics"},
    {"CONTROLSMAP", "Show level map"},
    {"CONTROLSINGAMEMENU", "In-game menu"},
    {"CONTROLSINGAMEMENUHINT", "Bring up menu while playing (can't be changed)"},
    {"CONTROLS2", "Alternative Controls"},
    {"CONTROLS2DOTS", "More controls..."},
    {"CHANGELANGUAGE", "Language"},
    {"CHANGELANGUAGETEXT", "Please restart the game|and select your new language."},
    {"NETWORKWIZARD", "Network Wizard"},
    {"NETWORKWIZARDDOTS", "Network Wizard..."},
    {"NETTESTINTRO1", "This wizard will help you set up your network."},
    {"NETTESTINTRO2", "Your internet connection will now be tested."},
    {"NETTESTINTRO3", "If your firewall asks,"},
    {"NETTESTINTRO4", "please allow access to the internet."},
    {"RUNTESTONDESKTOP", "Run test on desktop"},
    {"RUNTESTONDESKTOPHINT", "Run the game in a window for the duration of the test (recommended)"},
    {"NETTESTSUCCESS", "Connection test was successful."},
    {"NETTESTFAIL1", "You can continue, but some network features will be unavailable."},
    {"FPSTESTTITLE", "Speed Test"},
    {"FPSTESTINTRO1", "Your computer speed is now being measured."},
    {"FPSTESTINTRO2", "Please wait..."},
    {"FPSTESTRESULT", "Average frames per second: %.1lf"},
    {"FPSTESTFAIL1", "Your computer isn't fast enough to support network games."},
    {"FPSTESTFAIL2", "Your need at least %.0lf frames per second."},
    {"NETCONFIGTITLE", "Network Configuration"},
    {"SELECTYOURCOUNTRY", "Your country"},
    {"SELECTYOURCOUNTRYHINT", "Tip: Press a letter key to jump directly to a country"},
    {"WORLDMAPHINT1", "To optimize your network experience,"},
    {"WORLDMAPHINT2", "click on the map to adjust your current location"},
    {"CHECKCONNECTION", "Please check your internet connection and try again."},
    {"HIGHSCOREOPTIONSDOTS", "More options..."},
    {"HIGHSCOREOPTIONS", "More options"},
    {"UPLOADSCORES", "Upload scores"},
    {"UPLOADSCORESHINT", "Add your scores to the internet high score tables"},
    {"UPLOADTEXT1", "Your data will now be uploaded"},
    {"UPLOADTEXT2", "to the Wrenfold Studios website."},
    {"UPLOADTEXT3", "Please connect to the internet before proceeding."},
    {"FAILEDWITHCODE", "Failed with status code: %d"},
    {"WORLDWIDESCORES", "World-wide scores"},
    {"WORLDWIDESCORESHINT", "View world-wide tables (the game will close)"},
    {"RESETSCORES", "Reset scores"},
    {"RESETSCORESHINT", "Clears all high scores"},
    {"HELPTITLE", "Help"},
    {"DOCUMENTATION", "Documentation"},
    {"DOCUMENTATIONHINT", "Browse the game documentation (the game will close)"},
    {"ONLINEHELP", "On-line help"},
    {"ONLINEHELPHINT", "Help on Wrenfold studios website (the game will close)"},
    {"ERRORREPORTTITLE", "Error Reporting"},
    {"ERRORREPORTINTRO1", "An error report has been found on your computer."},
    {"ERRORREPORTINTRO2", "Please help us to improve the game"},
    {"ERRORREPORTINTRO3", "by submitting your report automatically!"},
    {"ERRORREPORTWIZARD1", "Before your error can be reported,"},
    {"ERRORREPORTWIZARD2", "you'll need to run the network wizard first."},
    {"ERRORREPORTUPLOADING", "Uploading error data (%s bytes)."},
    {"ERRORREPORTPLEASEWAIT", "Please wait..."},
    {"ERRORSERVERISFULL", "Server is full."},
    {"ERRORINCOMPATIBLEGAME", "Incompatible game."},
    {"ERRORMINVERSIONCLIENT", "You need at least version %s of the game (you have %.2lf)."},
    {"ERRORMINVERSIONSERVER", "Server must be at least version %s of the game (it's %.2lf)."},
    {"CONNECTEDTO", "Connected to %s"},
    {"DISCONNECTEDFROM", "Disconnected from %s"},
    {"QUITDISCONNECTED", "Disconnected from server."},
    {"QUITUSERQUIT", "User requested exit."},
    {"QUITGAMEOVER", "Game over."},
    {"QUITPLAYBACKFINISHED", "Playback finished."},
    {"QUITEMERGENCY", "Emergency exit requested."},
    {"QUITUNKNOWN", "Quit for an unknown reason."},
    {"PLAYERJOINED", "Player '%s' joined."},
    {"PLAYERLEFT", "Player '%s' has left the game."},
    {"INVITINGPLAYERS", "Inviting more players..."},
    {"WRENFOLDSTUDIOS", "Wrenfold studios"},
    {"PRESENTS", "presents"},
    {"THEEND", "The End"},
    {"BRAMBO", "Brambo"},
    {"CREDITS", "Credits"},
    {"CREDITS1A1", "Game Design,"},
    {"CREDITS1A2", "Programming,"},
    {"CREDITS1A3", "and Artwork"},
    {"CREDITS2A", "Music"},
    {"CREDITS3A", "Logistics"},
    {"CREDITS4A", "Chef"},
    {"CREDITS5A", "Localization"},
    {"CREDITS5B1", "--"},
    {"CREDITS5B2", "--"},
    {"CREDITS5B3", "--"},
    {"CREDITS5B4", "--"},
    {"CREDITS6A", "Special Thanks"},
    {"CREDITS6B", "--"},
    {"CREDITS10A", "Quality Assurance"},
    {"WELCOME", "Welcome to Rivor Uzorir!"},
    {"PLAY", "Play!"},
    {"TOTALSCORE", "%s points (%s)"},
    {"SEASON0", "Spring"},
    {"SEASON1", "Summer"},
    {"SEASON2", "Autumn"},
    {"SEASON3", "Winter"},
    {"HINTVALLEYPERCENTAGESTITLE", "Percentages"},
    {"HINTVALLEYPERCENTAGES", "You can replay levels to improve your score. Simply select the level you want by clicking on it."},
    {"HINTVALLEYBESTTITLE", "Achieving 100%"},
    {"HINTPARTIMETITLE", "Par Time"},
    {"HINTVALLEYBONUSTITLE", "Sugar Rush"},
    {"HINTVALLEYRECIPETITLE", "Secret Recipe"},
    {"HINTVALLEYRECIPE", "Complete levels with 100% to unlock parts of the secret recipe!"},
    {"HINTVALLEYSEASONTITLE", "Season Complete!"},
    {"HINTVALLEYSEASON1", "Congratulations! Spring is gone, get ready for Summer!"},
    {"HINTVALLEYSEASON2", "Congratulations! Summer's over, let's get ready for Autumn!"},
    {"HINTVALLEYSEASON3", "Congratulations! Autumn has passed, looking forward to a snowy Winter!"},
    {"HINTALLCOMPLETETITLE", "100% Complete!"},
    {"HINTALLCOMPLETE", "You're a super-pig!"},
    {"LEVELX", "Level %d"},
    {"GO", "GO!"},
    {"LEVELCOMPLETE", "Level complete!"},
    {"OUTOFTIME", "Time's up!"},
    {"SECRETAREA", "Secret area!"},
    {"PAUSED", "Paused"},
    {"RESUME", "Resume game"},
    {"RESUMEHINT", "Continue playing"},
    {"RESTART", "Restart level"},
    {"RESTARTHINT", "Start level from the beginning (your progress will be lost!)"},
    {"QUITGAME", "End level"},
    {"QUITGAMEHINT", "Abort level and return to map (your progress will be lost!)"},
    {"STATISTICS", "Statistics"},
    {"PRESSXKEYTOCONTINUE", "Press %s to continue"},
    {"STATSSCORE", "Points"},
    {"STATSAPPLESREQUIRED", "Apples"},
    {"STATSAPPLESBONUS", "Bonus apples"},
    {"STATSSWEETS", "Sweets"},
    {"STATSSECRETS", "Secrets"},
    {"STATSDEATHS", "Lives lost"},
    {"STATSSPOILEDAPPLES", "Lost apples"},
    {"STATSTIME", "Time"},
    {"STATSTOTAL", "Total"},
    {"NEWRECORD", "NEW RECORD!"},
    {"PERFECT", "PERFECT!"},
    {"LEVELTITLE0", "A Spring Morning"},
    {"LEVELTITLE1", "Rotten Apples"},
    {"LEVELTITLE2", "Busy Bees"},
    {"LEVELTITLE3", "Sugar Rush!"},
    {"LEVELTITLE4", "Fishing for Compliments"},
    {"LEVELTITLE5", "Snail Stampede"},
    {"LEVELTITLE6", "Ribbit!"},
    {"LEVELTITLE7", "Sugar Rush!"},
    {"LEVELTITLE8", "Straight to the Horse's Mouth"},
    {"LEVELTITLE9", "Clear as Mud"},
    {"LEVELTITLE10", "Hungry Hedgehogs"},
    {"LEVELTITLE11", "Sugar Rush!"},
    {"LEVELTITLE12", "Robin's Hat"},
    {"LEVELTITLE13", "Grin and Bear it"},
    {"LEVELTITLE14", "When Pigs Fly"},
    {"LEVELTITLE15", "Sugar Rush!"},
    {"LEVELTITLE16", "Autumn Chills"},
    {"LEVELTITLE17", "Baskets in Motion"},
    {"LEVELTITLE18", "Brambo Poppins"},
    {"LEVELTITLE19", "Pig musings"},
    {"LEVELTITLE20", "So Close and Yet so Far Away"},
    {"LEVELTITLE21", "Downhill Puzzles"},
    {"LEVELTITLE22", "Balloon Ride"},
    {"LEVELTITLE23", "Sugar Rush!"},
    {"LEVELTITLE24", "Winter Olympics"},
    {"LEVELTITLE25", "Walking on Sunshine"},
    {"LEVELTITLE26", "Stonehenge"},
    {"LEVELTITLE27", "Sugar Rush!"},
    {"LEVELTITLE28", "Baskets to the Rescue"},
    {"LEVELTITLE29", "Demolition Pig"},
    {"LEVELTITLE30", "The Final Apple"},
    {"LEVELTITLE31", "The Cast"},
    {"HINTENDLEVEL0", "There's also a back door to your house."},
    {"HINTENDLEVEL1", "Get a running start to go up slippery slopes."},
    {"HINTENDLEVEL2", "Study bees to discover their flight patterns."},
    {"HINTENDLEVEL3", "You can only carry one item at a time."},
    {"HINTENDLEVEL4", "Carried baskets can collect apples directly from the tree."},
    {"HINTENDLEVEL5", "You can't jump while sliding down a slope."},
    {"HINTENDLEVEL6", "Frogs can only see in front of them."},
    {"HINTENDLEVEL7", "Fill baskets completely before bringing them back to the house."},
    {"HINTENDLEVEL8", "Listen for the warning rumble before a geyser erupts."},
    {"HINTENDLEVEL9", "Fish can't see behind their back."},
    {"HINTENDLEVEL10", "Geyser smoke is harmless. Geyser water isn't!"},
    {"HINTENDLEVEL11", "You can also pick up and drop items while jumping."},
    {"HINTENDLEVEL12", "If a level seems impossible, restart it and try another approach."},
    {"HINTENDLEVEL13", "Mushrooms can also be used to quickly travel across the level."},
    {"HINTENDLEVEL14", "Items dropped into the acid will reappear where you found them."},
    {"HINTENDLEVEL15", "Baskets retain their contents when they teleport."},
    {"HINTENDLEVEL16", "Time doesn't count while you're in your house."},
    {"HINTENDLEVEL17", "Use the map to locate misplaced items or loose apples."},
    {"HINTENDLEVEL18", "Some items follow you to the mushroom when you lose a life."},
    {"HINTENDLEVEL19", "If you're smart, you can also use mushrooms as teleports."},
    {"HINTENDLEVEL20", "When trying to beat the par time, ignore sweets and secrets."},
    {"HINTENDLEVEL21", "Some enemies only hurt you, while others only hurt your apples."},
    {"HINTENDLEVEL22", "Jump directly on top of an apple to launch it into the air."},
    {"HINTENDLEVEL23", "You can't affect freshly picked apples until they touch the ground."},
    {"HINTENDLEVEL24", "If you misplace any object, use the map to find it."},
    {"HINTENDLEVEL25", "To beat the par time, work out your route in advance."},
    {"HINTENDLEVEL26", "To beat the par time, take shortcuts!"},
    {"HINTENDLEVEL27", "Avoid comparing apples and oranges."},
    {"HINTENDLEVEL28", "An apple a day keeps the doctor away."},
    {"HINTENDLEVEL29", "Good luck on the final level!"},
    {"HINTENDLEVEL30", ""},
    {"HINTENDLEVEL31", ""},
    {"HINTMOVELEFTRIGHT", "Press #LEFT# and #RIGHT# to walk around"},
    {"HINTESC", "#ESC# pauses the game and displays the menu"},
    {"HINTLETSGO", "Let's gather some apples!"},
    {"HINTJUMP", "Press #UP# to jump over obstacles"},
    {"HINTPRESENT", "What's that? I want it!"},
    {"HINTSWEETS", "I love sweets!"},
    {"HINTAPPLE1A", "Touch the apple to make it fall from the tree"},
    {"HINTAPPLE1B", "Now roll it to your home"},
    {"HINTAPPLE2", "Grab this apple, too!"},
    {"HINTSECRET1", "There must be some way of getting to that sweet below..."},
    {"HINTSECRET2", "Keep an eye out for more secret areas, they contain suprises!"},
    {"HINTWATER", "Water is slippery and slows you down"},
    {"HINTCOMPLETELEVEL1", "Roll the apples inside the house"},
    {"HINTCOMPLETELEVEL2", "Wait in the house to complete the level!"},
    {"HINTSIGN", "To read notes, stand in front of them and press #FIRE#"},
    {"HINTWORM", "Worms are harmless to pigs, but they love apples! Better scout the area up ahead."},
    {"HINTSPOILEDAPPLES", "Whenever apples are eaten or spoiled, they reappear back on their original tree."},
    {"HINTSPOILEDAPPLES2", "Remember, if you lose any apples they will reappear back on their tree."},
    {"HINTAPPLEJUMP", "Jump while rolling apples to raise them over obstacles"},
    {"HINTTREEJUMP", "That branch looks strong enough to support my weight..."},
    {"HINTSWITCH", "Press #FIRE# to operate switches"},
    {"HINTSTEEPSLOPE", "Jump while rolling apples to overcome slippery slopes"},
    {"HINTLADDER", "Press #UP# repeatedly on ladders to climb them"},
    {"HINTSTATS", "Press #ALTFIRE# at any time to view your level statistics"},
    {"HINTCOMPASSAPPLE", "This compass always points to the nearest apple."},
    {"HINTCOMPASSCARRY", "Press #DOWN# to carry the compass with you"},
    {"HINTCOMPASSDROP", "Press #DOWN# again to drop any carried item"},
    {"HINTRABBIT", "Rabbits will eat apples while they're outside their hole, so watch out!"},
    {"HINTTELESCOPE", "Press #FIRE# to look through the telescope"},
    {"HINTPLATFORM", "Jump on this platform to activate it"},
    {"HINTSNAPSHOT", "Touch mushrooms to automatically save your progress on this level"},
    {"HINTBEE", "Bees don't care about apples, but they will sting you if you get too close!"},
    {"HINTREDEFINECONTROLS", "You can redefine your controls from within the options menu. Press #ESC# to bring it up."},
    {"HINTFISH1", "These fish might look half-asleep, but they'll still eat any apples that cross their path."},
    {"HINTCACTUS", "These things look dangerous, I'd better keep away!"},
    {"HINTBASKET1A", "Baskets protect your apples from certain hungry inhabitants of this forest, fish included!"},
    {"HINTBASKET1B", "Press #DOWN# to pick up the basket"},
    {"HINTBUTTERFLY", "Butterflies can sometimes reveal secret areas"},
    {"HINTMAP", "Press #MAP# at any time to view a map of the current level."},
    {"HINTSNAIL", "Snails are like worms, except you can't squish them!"},
    {"HINTCOMPASSBASKET", "This compass always points to the nearest basket"},
    {"HINTFINDBASKET", "I need to find a basket, otherwise my apple doesn't stand a chance"},
    {"HINTBUTTON", "Press #FIRE# to operate buttons"},
    {"HINTHOTAIRBALLOON", "Wee!"},
    {"HINTBASKETFOUND", "Found it! Now to bring it back to the apple..."},
    {"HINTONEWAYSLOPE", "Slippery slope ahead. Don't forget your apples!"},
    {"HINTONEWAYSLOPETALK", "Woo-hoo!"},
    {"HINTCLEVER", "Sometimes you have to be clever..."},
    {"HINTBRUTEFORCE", "... and sometimes you just have to blow everything to bits."},
    {"HINTGENTLEROLL2", "Don't forget you can hold down #FIRE# while rolling apples to keep them low."},
    {"HINTBASKET2", "This basket can hold two apples!"},
    {"HINTAPPLELEAVE", "Sometimes it's better to leave apples alone until you have somewhere to put them in."},
    {"HINTSPRINGBOARD", "Jump up here to go where no pig has gone before..."},
    {"HINTHORSE1", "Everybody knows that horses love two things: carrots and, rather inconveniently, apples..."},
    {"HINTSACRIFICE", "Roll two or more apples together. One will be sacrificed, but the others will pass through!"},
    {"HINTHORSE2", "Horses can eat apples right out of your basket!"},
    {"HINTGEYSER", "These geysers will hurt you. Be patient and wait for an opportunity."},
    {"HINTMUD", "Mud will spoil your apples"},
    {"HINTMUDBASKET", "I'd better find a basket to get across this..."},
    {"HINTBASKET3", "This basket can hold three whole apples!"},
    {"HINTMUDDEEP", "This mud pit is too deep, even for your basket. Leave it here and scout the area ahead!"},
    {"HINTFISH2", "Be careful. These fish are very alert and will chase after apples in the water!"},
    {"HINTHEDGEHOG", "Hedgehogs are dangerous. Do not touch!"},
    {"HINTACID", "Don't fall in acid pools!"},
    {"HINTHATMAXJUMP", "To maximize your jumping distance, delay your somersault until the last possible moment."},
    {"HINTACIDDROP", "If you drop anything in the acid, it will be returned to its original location."},
    {"HINTHATDROP", "Be careful about where you leave your hat, because you never know when you might need it again!"},
    {"HINTLEAVEBASKETHERE", "You can leave your basket here while you search the ledges above for more apples."},
    {"HINTBASKETDROP", "Think of a way to drop below while taking both the basket and the hat with you!"},
    {"HINTCAKE", "Cryptic hint: To eat this cake, you must first visit the afterlife."},
    {"HINTBLUEFLOWER", "Blue flowers? That's strange..."},
    {"HINTCHASM", "Don't fall down!"},
    {"HINTCOMPASSHOUSE", "This compass always points to your home"},
    {"HINTTOOFAR", "I can't make it across. I'll have to go around."},
    {"HINTHORSEORGANIZED", "Those horses are getting more organized by the day..."},
    {"HINTSPIDERHAM", "I'm the Amazing Spider-Ham!"},
    {"HINTBASKET4", "This basket will hold... erm... a \x1E{ff0000}LOT\x1E{000001} of apples!"},
    {"HINTDONTFORGETAPPLES", "It's a long way back to your house. Make sure you don't forget any apples!"},
    {"HINTTREENOSWEETS", "No sweets? That's a surprise..."},
    {"HINTHUMDEDUM", "... hum de dum ..."},
    {"HINTTHISISMORELIKEIT", "Now this is more like it!"},
    {"HINTUNGH", "Ungh!"},
    {"HINTPHEW", "Phew!"},
    {"HINTUMBRELLAHEIGHT", "To reach those elusive high ledges, climb as high as you can before using your umbrella!"},
    {"HINTMIDAIRSWITCH", "You can also operate switches in mid-air while you're jumping."},
    {"HINTPUMPKINRIDE", "Follow the yellow brick road. Better yet, follow the magical pumpkin."},
    {"HINTALLABOARD", "All aboard!"},
    {"HINTALLABOARDPIG", "\"All aboard\"? What a strange sign..."},
    {"HINTPUMPKINRIDESTART", "Please keep your hands and legs inside the pumpkin at all times. Thank you!"},
    {"HINTPUMPKINRIDEMID", "Ooooh!"},
    {"HINTPUMPKINRIDESTOP", "Please remain seated until the pumpkin has come to a full and complete stop. Thank you!"},
    {"HINTDRAWBRIDGEBLOCK", "Drawbridges only block you from one direction. You can pass through them from the other side."},
    {"HINTTHATWASEASY", "That was easy!"},
    {"HINTUHOH", "Uh-oh!"},
    {"HINTBRRR", "Brrrr...!"},
    {"HINTROMANIANJUDGE", "Outstanding effort! The Romanian judge gives you a 9.5!"},
    {"HINTICE", "Ice is very slippery. Watch your step!"},
    {"HINTCHICKENSHOO", "Go away, you annoying chicken! Shoo!"},
    {"HINTTHINBRANCHPIG", "Hmm, perhaps I can use this to my advantage..."},
    {"HINTOPENSESAME", "Open sesame!"},
    {"HINTCOLDWATER", "Ah! Cold! \x1E{0000ff}COLD!\x1E{000001}"},
    {"HINTRAINBOW1", "It's magic!"},
    {"HINTRAINBOW2", "Wow! Spring in the heart of winter!"},
    {"HINTWORKOUT1", "Come on! Move those thighs! Burn those calories!"},
    {"HINTWORKOUT2", "Ungh! Pfft!"},
    {"HINTWORKOUT3", "You can do it! Work those glutes!"},
    {"HINTWORKOUT4", "\x1E{0000ff}*huff* *puff*\x1E{000001}"},
    {"HINTWORKOUT5", "Phew! I think I've lost some weight!"},
    {"HINTWORKOUT6", "Never mind, there it is again...!"},
    {"HINTFINALAPPLE", "I only need one last apple! This should be easy!"},
    {"HINTSUPERAPPLE", "\x1E{0000ff}*gulp*\x1E{000001}|That's one \x1E{0000ff}BIG\x1E{000001} apple!"},
    {"HINTCASTWORM", "Willie"},
    {"HINTCASTBEE", "Beezy Bee"},
    {"HINTCASTSNAIL", "Silvester"},
    {"HINTCASTFROG", "Ferdinand"},
    {"HINTCASTFISH", "Bib and Bob"},
    {"HINTCASTRABBIT", "Roger"},
    {"HINTCASTHEDGEHOG", "Hedgy"},
    {"HINTCASTHORSE", "Hoofy"},
    {"HINTCASTBEAR", "Bearton"},
    {"HINTCASTCHICKEN2", "Shoo! Get your own game!"},
    {"RECIPEDOTS", "Secret recipe..."},
    {"RECIPE", "Secret Recipe"},
    {"RECIPEONLINE", "View on-line"},
    {"RECIPEONLINEHINT", "View and print your secret recipe on-line (the game will close)"},
    {"RECIPELOCKED1", "This part of the recipe is locked."},
    {"RECIPELOCKED2", "To unlock it, finish the level \"%s\" with 100%%."},
    {"RECIPEPART0", "Part 1"},
    {"RECIPEPART1", "Part 2"},
    {"RECIPEPART2", "Part 3"},
    {"RECIPEPART3", "Part 4"},
    {"RECIPEPART4", "Part 5"},
    {"RECIPEPART5", "Part 6"},
    {"RECIPEPART6", "Part 7"},
    {"RECIPEPART7", "Part 8"},
    {"RECIPEPART8", "Part 9"},
    {"RECIPEPART9", "Part 10"},
    {"RECIPEPART10", "Part 11"},
    {"RECIPEPART11", "Part 12"},
    {"RECIPEPART12", "Part 13"},
    {"RECIPEPART13", "Part 14"},
    {"RECIPEPART14", "Part 15"},
    {"RECIPEPART15", "Part 16"},
    {"RECIPEPART16", "Part 17"},
    {"RECIPEPART17", "Part 18"},
    {"RECIPEPART18", "Part 19"},
    {"RECIPEPART19", "Part 20"},
    {"RECIPEPART20", "Part 21"},
    {"RECIPEPART21", "Part 22"},
    {"RECIPEPART22", "Part 23"},
    {"RECIPEPART23", "Part 24"},
    {"RECIPEPART24", "Part 25"},
    {"RECIPEPART25", "Part 26"},
    {"RECIPEPART26", "Part 27"},
    {"RECIPEPART27", "Part 28"},
    {"RECIPEPART28", "Part 29"},
    {"RECIPEPART29", "Part 30"},
    {"RECIPEPART30", "Part 31"},
    {"RECIPEPART31", "Part 32"},
    {"SKIP", "Skip"},
};

// Texts written for this game whose length in bytes is fixed.
const NamedLength fixedLengths[] = {
    {"INTRO11", 41},
    {"INTRO12", 14},
    {"INTRO13", 21},
    {"INTRO21", 37},
    {"INTRO31", 44},
    {"INTRO32", 54},
    {"INTRO33", 54},
    {"INTRO41", 50},
    {"INTRO51", 49},
    {"INTRO52", 53},
    {"INTRO53", 53},
    {"INTRO61", 35},
    {"INTRO62", 29},
    {"INTRO63", 43},
    {"INTRO71", 38},
    {"WIN11", 16},
    {"WIN21", 15},
    {"WIN31", 34},
    {"WIN32", 35},
    {"WIN33", 39},
    {"WIN41", 32},
    {"WIN51", 27},
    {"WIN52", 49},
    {"WIN53", 46},
    {"WIN54", 41},
    {"WIN55", 48},
    {"WIN61", 39},
    {"WIN62", 43},
    {"WIN71", 5},
    {"WIN72", 21},
    {"WIN73", 47},
    {"WIN81", 11},
    {"WIN82", 26},
    {"WIN83", 37},
    {"WIN84", 33},
    {"WIN85", 5},
    {"HINTVALLEYBEST", 242},
    {"HINTPARTIME", 187},
    {"HINTVALLEYBONUS", 132},
    {"HINTGENTLEROLL", 148},
    {"HINTFROG", 153},
    {"HINTBASKETSAVE", 115},
    {"HINTHAT", 141},
    {"HINTBEAR", 169},
    {"HINTBASKETTOOHIGH", 143},
    {"HINTUMBRELLA", 101},
    {"HINTTHINBRANCH", 122},
    {"HINTCASTPIGLETS", 99},
    {"HINTCASTCHICKEN", 100},
    {"RECIPE0", 258},
    {"RECIPE1", 132},
    {"RECIPE2", 233},
    {"RECIPE3", 164},
    {"RECIPE4", 180},
    {"RECIPE5", 61},
    {"RECIPE6", 59},
    {"RECIPE7", 120},
    {"RECIPE8", 76},
    {"RECIPE9", 214},
    {"RECIPE10", 107},
    {"RECIPE11", 130},
    {"RECIPE12", 268},
    {"RECIPE13", 222},
    {"RECIPE14", 231},
    {"RECIPE15", 364},
    {"RECIPE16", 221},
    {"RECIPE17", 54},
    {"RECIPE18", 464},
    {"RECIPE19", 182},
    {"RECIPE20", 378},
    {"RECIPE21", 196},
    {"RECIPE22", 102},
    {"RECIPE23", 123},
    {"RECIPE24", 40},
    {"RECIPE25", 205},
    {"RECIPE26", 706},
    {"RECIPE27", 249},
    {"RECIPE28", 252},
    {"RECIPE29", 426},
    {"RECIPE30", 410},
    {"RECIPE31", 238},
};

class Catalogue : public testing::Test {
protected:
    Catalogue() { language.setCurrentLanguage(0); }
    const char* text(int32_t id) const { return language.getText(Language::StringsEnum(id)); }
    std::string name(int32_t id) const { return Language::getIdName(id); }
    int32_t idOf(const std::string& n) const {
        auto found = language.stringIds.find(UString(n));
        return found == language.stringIds.end() ? -1 : found->second;
    }
    bool between(int32_t id, Language::StringsEnum first, Language::StringsEnum last) const {
        return id >= first && id <= last;
    }
    Language language;
};

TEST_F(Catalogue, FixedTextsAreExact) {
    for (const NamedText& row : fixedTexts) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(idOf(row.name), -1);
        EXPECT_STREQ(text(idOf(row.name)), row.text);
    }
}

TEST_F(Catalogue, WrittenTextsHaveTheirLengths) {
    for (const NamedLength& row : fixedLengths) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(idOf(row.name), -1);
        EXPECT_EQ(strlen(text(idOf(row.name))), row.length);
    }
}

TEST_F(Catalogue, NamesAreUniqueAndSeriesContiguous) {
    EXPECT_EQ(language.stringIds.size(), size_t(Language::STRINGS_MAX));
    for (int32_t id = 0; id < Language::STRINGS_MAX; id++) {
        SCOPED_TRACE(name(id));
        EXPECT_EQ(idOf(name(id)), id);
        for (char c : name(id))
            EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
    }
    struct Series {
        const char* prefix;
        int first, last;
    };
    const Series series[] = {
        {"PLACEHOLDER", 0, 3},   {"DIK_JOYBUTTON", 0, 31}, {"DIK_MOUSEBUTTON", 0, 3}, {"ENUMDETAIL", 0, 1},
        {"ENUMVIDEOMODES", 0, 3}, {"ENUMSOUNDQUALITY", 0, 2}, {"SEASON", 0, 3},        {"CREDITS5B", 1, 4},
        {"CREDITS10B", 1, 77},  {"LEVELTITLE", 0, 31},    {"HINTENDLEVEL", 0, 31},   {"HINTWORKOUT", 1, 6},
        {"RECIPEPART", 0, 31},  {"RECIPE", 0, 31},        {"NETTESTINTRO", 1, 4},    {"UPLOADTEXT", 1, 3},
    };
    for (const Series& s : series) {
        SCOPED_TRACE(s.prefix);
        int32_t first = idOf(s.prefix + std::to_string(s.first));
        ASSERT_NE(first, -1);
        for (int n = s.first; n <= s.last; n++)
            EXPECT_EQ(idOf(s.prefix + std::to_string(n)), first + n - s.first) << n;
        EXPECT_EQ(idOf(s.prefix + std::to_string(s.last + 1)), -1);
    }
    // The groups follow one another without gaps; peers number the ids alike.
    EXPECT_EQ(Language::TEXT_NULL, 0);
    EXPECT_EQ(Language::DIK_NONE - Language::TEXT_NULL, 9);
    EXPECT_EQ(Language::COUNTRYNONE - Language::DIK_NONE, 190);
    EXPECT_EQ(Language::CONFIRM - Language::COUNTRYNONE, 241);
    EXPECT_EQ(Language::WRENFOLDSTUDIOS - Language::CONFIRM, 151);
    EXPECT_EQ(Language::LEVELTITLE0 - Language::WRENFOLDSTUDIOS, 185);
    EXPECT_EQ(Language::HINTMOVELEFTRIGHT - Language::LEVELTITLE0, 64);
    EXPECT_EQ(Language::RECIPEDOTS - Language::HINTMOVELEFTRIGHT, 131);
    EXPECT_EQ(Language::STRINGS_MAX - Language::RECIPEDOTS, 70);
    EXPECT_EQ(Language::SKIP, Language::QUIT + 1);
    EXPECT_EQ(Language::COUNTRYZW, Language::CONFIRM - 1);
}

// Colour marks are 0x1E and "{rrggbb}"; a coloured stretch is always closed by "{000001}".
TEST_F(Catalogue, ColourMarksAreWellFormedAndClosed) {
    for (int32_t id = 0; id < Language::STRINGS_MAX; id++) {
        SCOPED_TRACE(name(id));
        std::string t = text(id);
        bool open = false;
        for (size_t at = t.find('\x1E'); at != std::string::npos; at = t.find('\x1E', at + 1)) {
            ASSERT_LE(at + 9, t.size());
            std::string mark = t.substr(at + 1, 8);
            ASSERT_TRUE(mark == "{ff0000}" || mark == "{0000ff}" || mark == "{000001}") << mark;
            if (mark == "{000001}") {
                EXPECT_TRUE(open) << "default colour without a colour before it";
                open = false;
            } else {
                EXPECT_FALSE(open) << "colour opened twice";
                open = true;
            }
        }
        EXPECT_FALSE(open) << "colour left open";
    }
}

// "#WORD#" placeholders stand only in the in-game hints, and each where its control is named.
TEST_F(Catalogue, KeyPlaceholdersOnlyWhereAllowed) {
    const std::map<std::string, std::set<std::string>> users = {
        {"#ESC#", {"HINTESC", "HINTREDEFINECONTROLS"}},
        {"#LEFT#", {"HINTMOVELEFTRIGHT"}},
        {"#RIGHT#", {"HINTMOVELEFTRIGHT"}},
        {"#UP#", {"HINTJUMP", "HINTLADDER", "HINTHAT"}},
        {"#DOWN#", {"HINTCOMPASSCARRY", "HINTCOMPASSDROP", "HINTBASKET1B"}},
        {"#FIRE#",
         {"HINTSIGN", "HINTSWITCH", "HINTTELESCOPE", "HINTGENTLEROLL", "HINTBUTTON", "HINTGENTLEROLL2"}},
        {"#ALTFIRE#", {"HINTSTATS"}},
        {"#MAP#", {"HINTMAP"}},
    };
    std::map<std::string, std::set<std::string>> found;
    for (int32_t id = 0; id < Language::STRINGS_MAX; id++) {
        SCOPED_TRACE(name(id));
        std::string t = text(id);
        size_t at = 0;
        while ((at = t.find('#', at)) != std::string::npos) {
            ASSERT_TRUE(between(id, Language::HINTMOVELEFTRIGHT, Language::HINTCASTCHICKEN2));
            size_t end = t.find('#', at + 1);
            ASSERT_NE(end, std::string::npos);
            std::string placeholder = t.substr(at, end - at + 1);
            ASSERT_TRUE(users.count(placeholder)) << placeholder;
            found[placeholder].insert(name(id));
            at = end + 1;
        }
    }
    EXPECT_EQ(found, users);
    std::string hat = text(Language::HINTHAT);
    EXPECT_NE(hat.find("#UP#"), hat.rfind("#UP#"));
}

namespace {
// The printf conversions of a text, in order; "%%" counts as "%%".
std::vector<std::string> conversions(const std::string& t) {
    std::vector<std::string> result;
    for (size_t at = t.find('%'); at != std::string::npos; at = t.find('%', at)) {
        size_t end = at + 1;
        while (end < t.size() && strchr("-+ #0123456789.l", t[end]))
            end++;
        result.push_back(t.substr(at, end + 1 - at));
        at = end + 1;
    }
    return result;
}
} // namespace

TEST_F(Catalogue, FormatsHaveTheirConversions) {
    using V = std::vector<std::string>;
    const std::map<Language::StringsEnum, V> formats = {
        {Language::HELLO, {"%s"}},
        {Language::ERRORREPORTUPLOADING, {"%s"}},
        {Language::ERRORMINVERSIONCLIENT, {"%s", "%.2lf"}},
        {Language::ERRORMINVERSIONSERVER, {"%s", "%.2lf"}},
        {Language::CONNECTEDTO, {"%s"}},
        {Language::DISCONNECTEDFROM, {"%s"}},
        {Language::FPSTESTRESULT, {"%.1lf"}},
        {Language::FPSTESTFAIL2, {"%.0lf"}},
        {Language::FAILEDWITHCODE, {"%d"}},
        {Language::PLAYERJOINED, {"%s"}},
        {Language::PLAYERLEFT, {"%s"}},
        {Language::TOTALSCORE, {"%s", "%s"}},
        {Language::LEVELX, {"%d"}},
        {Language::PRESSXKEYTOCONTINUE, {"%s"}},
        {Language::RECIPELOCKED2, {"%s", "%%"}},
    };
    // Shown unchanged, never formatted: a bare "%" is the percent sign itself.
    const std::set<Language::StringsEnum> plainPercent = {
        Language::HINTVALLEYBESTTITLE, Language::HINTVALLEYBEST, Language::HINTVALLEYRECIPE,
        Language::HINTALLCOMPLETETITLE};
    for (int32_t id = 0; id < Language::STRINGS_MAX; id++) {
        SCOPED_TRACE(name(id));
        auto id_ = Language::StringsEnum(id);
        std::string t = text(id);
        if (formats.count(id_)) {
            EXPECT_EQ(conversions(t), formats.at(id_));
        } else if (plainPercent.count(id_)) {
            EXPECT_EQ(std::count(t.begin(), t.end(), '%'), 1) << t;
        } else {
            EXPECT_EQ(t.find('%'), std::string::npos);
        }
    }
}

// Bytes below 32 are symbol glyphs where the texts call for them; bytes above 127 are Latin-1
// letters of names; nothing is UTF-8.
TEST_F(Catalogue, BytesOnlyWhereAllowed) {
    for (int32_t id = 0; id < Language::STRINGS_MAX; id++) {
        SCOPED_TRACE(name(id));
        const auto* t = reinterpret_cast<const unsigned char*>(text(id));
        bool recipe = between(id, Language::RECIPE0, Language::RECIPE31);
        bool hint = between(id, Language::HINTMOVELEFTRIGHT, Language::HINTCASTCHICKEN2);
        bool person = id == Language::CREDITS1B || id == Language::CREDITS2B1 || id == Language::CREDITS3B ||
                      id == Language::CREDITS4B || between(id, Language::CREDITS10B1, Language::CREDITS10B77);
        for (size_t i = 0; t[i]; i++) {
            unsigned char c = t[i];
            if (c == 0x01) {
                EXPECT_TRUE(recipe);
            } else if (c == 0x02) {
                EXPECT_TRUE(id == Language::CANCEL || id == Language::QUIT);
            } else if (c >= 0x03 && c <= 0x06) {
                EXPECT_TRUE(id == Language::DIK_LEFT || id == Language::DIK_RIGHT || id == Language::DIK_UP ||
                            id == Language::DIK_DOWN);
            } else if (c == 0x09) {
                EXPECT_EQ(id, Language::BACK);
            } else if (c == 0x0A) {
                EXPECT_EQ(id, Language::NEXT);
            } else if (c == 0x1E) {
                EXPECT_TRUE(recipe || hint);
            } else if (c < 32) {
                ADD_FAILURE() << "byte " << int(c);
            } else if (c > 127) {
                EXPECT_TRUE(person || id == Language::COPYRIGHT) << "byte " << int(c);
            }
            if (c >= 0xC2 && c <= 0xF4) {
                EXPECT_FALSE(t[i + 1] >= 0x80 && t[i + 1] <= 0xBF) << "UTF-8 sequence";
            }
            if (c == '|') {
                EXPECT_TRUE(recipe || id == Language::CHANGELANGUAGETEXT || id == Language::HINTSUPERAPPLE);
            }
        }
    }
    EXPECT_EQ(uint8_t(text(Language::COPYRIGHT)[0]), 0xA9);
    EXPECT_NE(strstr(text(Language::COPYRIGHT), "Wrenfold studios"), nullptr);
    EXPECT_STREQ(text(Language::DIK_UP), "\x05");
    EXPECT_STREQ(text(Language::DIK_LEFT), "\x03");
    EXPECT_STREQ(text(Language::DIK_RIGHT), "\x04");
    EXPECT_STREQ(text(Language::DIK_DOWN), "\x06");
}

TEST_F(Catalogue, LengthsAndBlanksHold) {
    const std::set<Language::StringsEnum> empty = {Language::TEXT_NULL, Language::LANGUAGECODEPAGE,
                                                   Language::DIK_NONE, Language::HINTENDLEVEL30,
                                                   Language::HINTENDLEVEL31};
    for (int32_t id = 0; id < Language::STRINGS_MAX; id++) {
        SCOPED_TRACE(name(id));
        std::string t = text(id);
        size_t n = t.size();
        EXPECT_EQ(n == 0, empty.count(Language::StringsEnum(id)) == 1);
        if (n > 0 && id >= Language::COUNTRYNONE && id != Language::BACK && id != Language::CANCEL &&
            id != Language::QUIT && id != Language::NEXT) {
            EXPECT_NE(t.front(), ' ');
            EXPECT_NE(t.back(), ' ');
        }
        std::string n_ = name(id);
        if (between(id, Language::COUNTRYAF, Language::COUNTRYZW)) {
            EXPECT_TRUE(n >= 4 && n <= 38) << n;
        }
        if (between(id, Language::CONFIRM, Language::INVITINGPLAYERS)) {
            EXPECT_LE(n, 67u);
        }
        if (n_.rfind("INTRO", 0) == 0 || n_.rfind("WIN", 0) == 0) {
            EXPECT_TRUE(n >= 5 && n <= 54) << n;
        }
        if (id == Language::CREDITS1B || id == Language::CREDITS2B1 || id == Language::CREDITS3B ||
            id == Language::CREDITS4B || between(id, Language::CREDITS10B1, Language::CREDITS10B77)) {
            EXPECT_TRUE(n >= 7 && n <= 22) << n;
        }
        if (between(id, Language::HINTENDLEVEL0, Language::HINTENDLEVEL31)) {
            EXPECT_LE(n, 67u);
        }
        if (between(id, Language::HINTMOVELEFTRIGHT, Language::HINTCASTCHICKEN2)) {
            EXPECT_TRUE(n >= 4 && n <= 169) << n;
        }
    }
    EXPECT_EQ(strlen(text(Language::THOUSANDSEPARATOR)), 1u);
    for (int32_t id = Language::PLACEHOLDER0; id <= Language::PLACEHOLDER3; id++)
        EXPECT_STREQ(text(id), " ");
}

} // namespace

namespace {
// Family name folded to plain lower case for ordering: Latin-1 letters by their base letter.
std::string sortKey(const char* personName) {
    std::string family = strrchr(personName, ' ') + 1, key;
    for (unsigned char c : family) {
        if (c >= 0xC0 && c <= 0xC5)
            c = 'a';
        else if ((c >= 0xC8 && c <= 0xCB) || (c >= 0xE8 && c <= 0xEB))
            c = 'e';
        else if ((c >= 0xD2 && c <= 0xD6) || c == 0xD8 || (c >= 0xF2 && c <= 0xF6) || c == 0xF8)
            c = 'o';
        else if ((c >= 0xD9 && c <= 0xDC) || (c >= 0xF9 && c <= 0xFC))
            c = 'u';
        else if (c >= 0xE0 && c <= 0xE5)
            c = 'a';
        key += char(tolower(c));
    }
    return key;
}
} // namespace

TEST_F(Catalogue, TestersStandInOrderOfFamilyName) {
    for (int32_t id = Language::CREDITS10B2; id <= Language::CREDITS10B77; id++) {
        SCOPED_TRACE(name(id));
        ASSERT_NE(strchr(text(id), ' '), nullptr);
        EXPECT_LE(sortKey(text(id - 1)), sortKey(text(id)));
    }
}
