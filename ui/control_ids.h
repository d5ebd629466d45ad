// The control and command identifiers of the main window's real controls, by
// which the Win32 side routes notifications and the tests find the controls.
#pragma once

namespace vetlomar::ui::ids {

inline constexpr int kPanel1 = 101;
inline constexpr int kPanel2 = 102;
inline constexpr int kPanel3 = 103;
inline constexpr int kSB_Prev = 104;
inline constexpr int kSB_Next = 105;
inline constexpr int kLabel6 = 106;  // the status line
inline constexpr int kMemo1 = 111;
inline constexpr int kLabel7 = 112;  // before you start
inline constexpr int kLabel1 = 121;
inline constexpr int kLabel2 = 122;
inline constexpr int kLabel3 = 123;
inline constexpr int kLabel4 = 124;
inline constexpr int kLabel8 = 130;  // the estimate of the run
inline constexpr int kCB_hero = 125;
inline constexpr int kCB_urov = 126;
inline constexpr int kEdit1 = 127;
inline constexpr int kCB_HV = 128;
inline constexpr int kRG_Size = 129;
inline constexpr int kGB_1 = 131;
inline constexpr int kGB_2 = 132;
inline constexpr int kGB_3 = 133;
inline constexpr int kLabel5 = 141;
inline constexpr int kGroupBox2 = 142;
inline constexpr int kGroupBox3 = 143;
inline constexpr int kGroupBox4 = 144;

// The controls of the slot rows.
inline constexpr int kCB_Stop1 = 151;
inline constexpr int kCB_Skill_Type1 = 152;
inline constexpr int kCB_Skill1 = 153;
inline constexpr int kI_Skill1 = 154;
inline constexpr int kCB_Stop2 = 155;
inline constexpr int kCB_Skill_Type2 = 156;
inline constexpr int kCB_Skill2 = 157;
inline constexpr int kI_Skill2 = 158;
inline constexpr int kCB_Stop3 = 159;
inline constexpr int kCB_Skill_Type3 = 160;
inline constexpr int kCB_Skill3 = 161;
inline constexpr int kI_Skill3 = 162;
inline constexpr int kCB_Not1 = 171;
inline constexpr int kCB_Disable_Skill_Type1 = 172;
inline constexpr int kCB_Disable_Skill1 = 173;
inline constexpr int kI_Disable_Skill1 = 174;
inline constexpr int kCB_Not2 = 175;
inline constexpr int kCB_Disable_Skill_Type2 = 176;
inline constexpr int kCB_Disable_Skill2 = 177;
inline constexpr int kI_Disable_Skill2 = 178;
inline constexpr int kCB_Not3 = 179;
inline constexpr int kCB_Disable_Skill_Type3 = 180;
inline constexpr int kCB_Disable_Skill3 = 181;
inline constexpr int kI_Disable_Skill3 = 182;

// A radio group's i-th button.
constexpr int RadioButton(int group, int index) { return group * 100 + index; }

// Menu commands.
inline constexpr int kN1 = 201;
inline constexpr int kExit1 = 202;
inline constexpr int kResults1 = 203;
inline constexpr int kLanguage1 = 204;
inline constexpr int kFastMode1 = 205;
inline constexpr int kWatchMode1 = 206;

// The hot key and the timer.
inline constexpr int kHotKey = 1;
inline constexpr int kTimer1 = 1;

}  // namespace vetlomar::ui::ids
