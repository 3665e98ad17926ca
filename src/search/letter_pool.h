#pragma once

/// Letter pools kept in vowels-first order, so that one look at the first
/// letter tells whether any vowel is left.
namespace quandry {

/// True for a, e, i, o, u, y and for the terminator (an empty pool passes).
bool isVowel(char c);

/// Reorders the text in place: its vowels first, then the other characters,
/// each group in its original order.
void vowelsFirst(char* text);

}  // namespace quandry
