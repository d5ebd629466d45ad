#include "results/page_script.h"

namespace vetlomar::results {

// Groups and captures far from the screen are neither laid out nor painted
// (content-visibility), so a long list costs only what is on the screen.
// On paper: the whole tree of choices (the script lays it out open before
// printing) with each level-up's offers and icons and each path's final
// skills, a branch kept on one page where it fits, and the route finder's
// answer; no buttons, forms, groups or captures.
const char* const kPageStyle = R"css(
body{font:15px/1.4 system-ui,"Segoe UI",sans-serif;margin:1.5em;color:#1d1d1d;background:#fafaf7}
h1{margin:0 0 .3em}
dl.run{display:grid;grid-template-columns:max-content auto;gap:.1em 1em;margin:.5em 0}
dl.run dt{font-weight:600}
dl.run dd{margin:0}
.counts span{margin-right:1em}
.warning{border:2px solid #b00020;background:#fde7ea;padding:.6em 1em;margin:1em 0}
.label{white-space:pre-wrap}
.dialog{font-size:.85em;color:#2e7d32}.dialog-d{color:#b00020;font-weight:bold}.shape{font-size:.85em;color:#b00020}
.icon{display:inline-block;width:44px;height:44px;vertical-align:middle;margin-right:.4em}
.choice .icon,summary .icon{width:22px;height:22px;background-size:22px 22px;margin-right:.2em}
.path,#skills-seen{scroll-margin-top:4em}
nav.views a{margin-right:1.2em}
section.view{border-top:3px solid #5b6b7b;margin:1.5em 0;padding-top:.3em}
.search{position:sticky;top:0;background:#fafaf7;padding:.6em 0;border-bottom:1px solid #ccc;z-index:1}
#search{font-size:16px;width:24em;padding:.3em}
[hidden]{display:none!important}
section.group{border-top:1px solid #5b6b7b;margin:1.2em 0;padding-top:.4em;
content-visibility:auto;contain-intrinsic-size:auto 420px}
section.group h3{font-size:1.05em;margin:.2em 0}
ul.skills{list-style:none;padding:0;margin:.3em 0;display:flex;flex-wrap:wrap;gap:.3em 1.2em}
ul.skills li{display:flex;align-items:center;min-height:44px}
ol.paths,ol#route-list{list-style:none;padding:0;margin:.5em 0;display:flex;flex-wrap:wrap;
align-items:flex-start;gap:.8em}
.path{width:295px;box-sizing:border-box;border:1px solid #ccc;background:#fff;padding:4px}
.path p{margin:0 0 4px}
.choices{color:#444;font-size:.9em}
.choice{white-space:nowrap}
.later{opacity:.45}
.check{color:#b00020}
a.capture{display:block;width:285px;height:190px;background:#333;
content-visibility:auto;contain-intrinsic-size:285px 190px}
a.capture span{display:block;height:100%;background-repeat:no-repeat;image-rendering:pixelated;
print-color-adjust:exact;-webkit-print-color-adjust:exact}
.path[data-result="dropped"]{background:#eee;color:#555}
.path[data-result="stopped"]{outline:3px solid #b00020;background:#fde7ea}
.path[data-result="stopped"] .result{color:#b00020;font-weight:700}
ul.branches{list-style:none;margin:0;padding-left:1.4em;border-left:1px dotted #999}
#tree>ul.branches{padding-left:0;border-left:0}
summary{cursor:pointer;padding:2px 0}
summary i,.route-note{color:#555}
#route-form div{margin:.3em 0}
#route-form select,#route-form input,#route-form button{font-size:15px}
table#skills{border-collapse:collapse;margin:.5em 0}
table#skills th,table#skills td{border:1px solid #ccc;padding:2px 8px;text-align:left}
table#skills td.count{text-align:right}
code{background:#eee;padding:0 .3em}
@media print{
*{print-color-adjust:exact;-webkit-print-color-adjust:exact}
body{margin:0;background:#fff;font-size:10pt}
nav.views,form,button,.search,#groups-view,a.capture{display:none!important}
#routes:not(:has(#route-list li)){display:none}
section.view{border-top:1px solid #5b6b7b;margin:.8em 0}
summary{list-style:none}
ul.branches li.small,.path{break-inside:avoid}
summary{break-after:avoid}
.icon{width:22px;height:22px;background-size:22px 22px}
ul.skills li{min-height:0}
.path{width:auto;max-width:40em}
a{color:inherit;text-decoration:none}
}
)css";

}  // namespace vetlomar::results
