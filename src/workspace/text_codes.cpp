/*
 * Codes a text column by its sorted distinct non-empty texts: the first pass builds the sorted
 * list without repeats, the second finds each text's 1-based rank by binary search, and the list
 * then becomes the value labels. For example {b, "", a, b} gives codes 2, missing, 1, 2 with the
 * labels 1 = a and 2 = b.
 */
#include "workspace/text_codes.h"

#include <algorithm>

CodedTexts CodeTexts(const std::vector<std::string>& texts) {
  std::vector<std::string> distinct;
  for (const auto& text : texts)
    if (!text.empty()) distinct.push_back(text);
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());

  CodedTexts coded;
  coded.Codes.reserve(texts.size());
  for (const auto& text : texts) {
    if (text.empty()) {
      coded.Codes.push_back(kMissing);
      continue;
    }
    const auto found = std::lower_bound(distinct.begin(), distinct.end(), text);
    coded.Codes.push_back(static_cast<double>(found - distinct.begin() + 1));
  }
  for (std::size_t k = 0; k < distinct.size(); ++k)
    coded.Labels.push_back({static_cast<double>(k + 1), std::move(distinct[k])});
  return coded;
}
