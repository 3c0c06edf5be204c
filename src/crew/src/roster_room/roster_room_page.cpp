/*
 * Holds the whole browser page as one template and fills in the two values that differ between
 * runs. In the browser, the script fetches "/data" with the token, leaves out crews whose key
 * starts with "PRO_", and keeps the picks per team, by slot 0 to 14. Choosing a player removes him
 * from the team's other slots, so he fills one at a time. Teams that were changed or reset go into
 * a set, and locking in posts those teams alone; a reset team is sent as an empty object. Closing
 * posts no picks.
 */
#include "roster_room.hpp"

#include "faces.hpp"

#include <content/season_server.hpp>

#include <nlohmann/json.hpp>

namespace quarn::roster_room {
namespace {

// One self-contained page: its style and script inline, its fonts and
// images from the server's own "/a/" route. "%FACE%" becomes the address
// of a player's photo with "{id}" in place of his id, or "" when the photos
// are not to be fetched; "%TOKEN%" the run's token (hex digits).
constexpr char page_template[] = R"PAGE(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width,initial-scale=1">
<title>Davezi Devo</title>
<style>
@font-face{font-family:"Quarn Display";font-style:italic;font-weight:800;src:url(/a/RobotoCondensed-BoldItalic.ttf)}
@font-face{font-family:"Quarn Display";font-style:italic;font-weight:700;src:url(/a/RobotoCondensed-BoldItalic.ttf)}
@font-face{font-family:Inter;font-weight:100 900;src:url(/a/InterVariable.ttf)}
:root{--ground:#020712;--navy:#070F22;--deep:#0D1A3A;--glass:rgba(6,18,44,.92);--rim:rgba(143,239,245,.7);
--soft:rgba(143,239,245,.24);--text:#F2F2F2;--dim:#B8C4DA;--yellow:#F6D400;--bright:#FFE14A;--red:#E0483E;--cyan:#8FEFF5}
*{box-sizing:border-box}
body{margin:0;min-height:100vh;color:var(--text);font:500 15px/1.35 Inter,system-ui,-apple-system,sans-serif;
background:radial-gradient(circle at 100% 0,rgba(120,60,200,.35),transparent 45%),
radial-gradient(circle at 0 100%,rgba(13,26,58,.9),transparent 50%),var(--ground)}
.disp,h1,h2,button,.name,#ptitle{font-family:"Quarn Display","Avenir Next Condensed",sans-serif;font-style:italic;
font-weight:800;text-transform:uppercase}
header{position:sticky;top:0;z-index:5;display:flex;align-items:center;gap:16px;padding:10px 20px;
background:var(--navy);border-bottom:4px solid transparent;border-image:url(/a/ui/rule_flame.png) 0 0 100% 0 stretch}
header img{height:44px}
h1,h2,#ptitle{color:var(--yellow);margin:0}
#sub{color:var(--dim)}
.gap{flex:1}
button{cursor:pointer;border:1px solid var(--soft);background:var(--deep);color:var(--text);padding:8px 14px;font-size:17px}
#lock{background:var(--yellow);color:var(--ground);font-size:22px;padding:10px 26px;border-color:var(--bright)}
main{display:grid;grid-template-columns:240px 1fr;gap:20px;padding:20px}
.panel{position:relative;padding:14px;border:1px solid var(--soft);
background:linear-gradient(var(--glass),var(--glass)),url(/a/ui/grid_tile.png)}
.panel:before,.panel:after{content:"";position:absolute;width:22px;height:22px;background-size:22px 22px}
.panel:before{left:-6px;top:-6px;background-image:url(/a/ui/chrome_corner_tl.png)}
.panel:after{right:-6px;bottom:-6px;background-image:url(/a/ui/chrome_corner_br.png)}
#teams{max-height:calc(100vh - 130px);overflow:auto;display:flex;flex-direction:column;gap:4px}
#teams button{text-align:left;font-size:16px}
#teams button.cur{border-color:var(--rim);color:var(--yellow)}
.label{color:var(--cyan);font-size:12px;letter-spacing:.18em;text-transform:uppercase;margin:14px 0 6px}
.cards{display:flex;flex-wrap:wrap;gap:10px}
.card,.entry{background:var(--deep);border:2px solid var(--soft);padding:6px;cursor:pointer;text-align:left}
.card{width:132px}.entry{width:124px}
.card.pick,.entry.now{border-color:var(--yellow)}
.pic{width:100px;height:73px;object-fit:cover;background:#18284e;display:block}
.pos,.line{color:var(--dim);font-size:12px}
.line.bad{color:var(--red)}
.tag{font-size:12px;color:var(--dim)}.tag.mine{color:var(--yellow)}
.overlay{position:fixed;inset:0;z-index:10;background:rgba(2,7,18,.85);display:flex;align-items:center;justify-content:center}
.overlay[hidden]{display:none}
#pbox{max-width:960px;width:94%;max-height:86vh;overflow:auto}
#plist{display:flex;flex-wrap:wrap;gap:10px;margin-top:12px}
#done{flex-direction:column;text-align:center}
#done img{height:80px}
@media (max-width:720px){main{grid-template-columns:1fr}header{flex-wrap:wrap}
#teams{display:grid;grid-template-columns:1fr 1fr;max-height:none}}
</style></head><body>
<header><img src="/a/ui/logo27_lockup.png" alt=""><div><h1>Davezi Devo</h1><div id="sub">Loading…</div></div>
<div class="gap"></div><button id="cancel">Close without saving</button><button id="lock">Lock in</button></header>
<main><nav id="teams" class="panel"></nav><section id="team" class="panel"></section></main>
<div id="picker" class="overlay" hidden><div id="pbox" class="panel"><div style="display:flex;align-items:center;gap:12px">
<div id="ptitle" style="flex:1"></div><button id="pclose">Back</button></div><div id="plist"></div></div></div>
<div id="done" class="overlay" hidden><img src="/a/ui/logo27_lockup.png" alt=""><h1 id="dtitle">Locked in</h1>
<p id="dtext">Back to the game: your crews play from the next game. You can close this tab.</p></div>
<script>
"use strict";
const FACE="%FACE%";
const TOKEN="%TOKEN%";
const SLOTS=[["Offensive line",[0,1,2],"OL"],["Quarterback",[3],"QB"],["Running back",[4],"RB"],["Receivers",[5,6],"REC"],
["Defensive line",[7,8,9],"DL"],["Back seven",[10,11,12,13],"DEF"],["Kicker",[14],"K"]];
const POS={OL:["OT","T","G","OG","C","OC","OL"],QB:["QB"],RB:["RB","FB","HB"],REC:["WR","TE","RB","FB","HB"],
DL:["DE","DT","NT","DL","EDGE","OLB"],DEF:["LB","ILB","MLB","OLB","CB","S","SS","FS","DB"],K:["PK","K"]};
let D=null,NAMES={},crews={},cur=null;const touched=new Set();
const $=id=>document.getElementById(id);
function el(tag,cls,text){const e=document.createElement(tag);if(cls)e.className=cls;if(text!==undefined)e.textContent=text;return e}
function name(id){return NAMES[id]||id}
function face(id){return /^[0-9]+$/.test(id)&&FACE?FACE.split("{id}").join(id):"/p/"+encodeURIComponent(id)}
function depthNo(p){const m=/([0-9]+)$/.exec(p.depth||"");return m?parseInt(m[1],10):99}
function roster(t){return (D.players&&D.players[t])||[]}
function player(t,id){return id?roster(t).find(p=>p.id===id):undefined}
function picks(t){return crews[t]||{}}
function hasPicks(t){return Object.keys(picks(t)).length>0}
function pic(p){const i=el("img","pic");if(p)i.src=face(p.id);i.alt="";return i}
function label(p){return p?"#"+p.number+" "+String(p.last).toUpperCase():"—"}
function render(){
 const list=$("teams");list.textContent="";
 for(const t of D.teams){const b=el("button",t===cur?"cur":"",name(t)+(hasPicks(t)?" ●":""));
  b.onclick=()=>{cur=t;render()};list.appendChild(b)}
 const panel=$("team");panel.textContent="";if(!cur)return;
 panel.appendChild(el("h2","",name(cur)));
 panel.appendChild(el("p","","Click a slot to choose who plays there. Yellow slots are your picks; the rest follow this week's lineup ("+D.week+")."));
 for(const [text,slots,code] of SLOTS){
  panel.appendChild(el("div","label",text));const row=el("div","cards");
  slots.forEach((s,k)=>{const mine=picks(cur)[s];const live=(D.live&&D.live[cur]||[])[s];
   const p=player(cur,mine||live||"");const c=el("div","card"+(mine?" pick":""));
   c.appendChild(pic(p));c.appendChild(el("div","pos",slots.length>1?code+" "+(k+1):code));
   c.appendChild(el("div","name",label(p)));c.appendChild(el("div","tag"+(mine?" mine":""),mine?"your pick":"this week"));
   c.onclick=()=>openPicker(s,code);row.appendChild(c)});
  panel.appendChild(row)}
 const reset=el("button","","Reset "+name(cur)+" to this week's");
 reset.onclick=()=>{crews[cur]={};touched.add(cur);render()};panel.appendChild(reset)}
function openPicker(s,code){
 if(!crews[cur])crews[cur]={};const mine=crews[cur];
 $("ptitle").textContent=name(cur)+" · "+code;const list=$("plist");list.textContent="";
 const none=el("div","entry"+(mine[s]?"":" now"));none.appendChild(pic());none.appendChild(el("div","name","This week's"));
 none.onclick=()=>{delete mine[s];touched.add(cur);closePicker()};list.appendChild(none);
 const offered=roster(cur).map((p,i)=>[p,i]).filter(([p])=>POS[code].includes(p.pos))
  .sort((a,b)=>depthNo(a[0])-depthNo(b[0])||a[1]-b[1]);
 for(const [p] of offered){const e=el("div","entry"+(mine[s]===p.id?" now":""));e.appendChild(pic(p));
  e.appendChild(el("div","name",label(p)));
  const st=p.status==="reserve"?"IR":p.status==="out"?"OUT":String(p.depth).toUpperCase();
  e.appendChild(el("div","line"+(p.status==="reserve"||p.status==="out"?" bad":""),st+" · "+p.pos));
  e.onclick=()=>{for(const k of Object.keys(mine))if(mine[k]===p.id)delete mine[k];mine[s]=p.id;touched.add(cur);closePicker()};
  list.appendChild(e)}
 $("picker").hidden=false}
function closePicker(){$("picker").hidden=true;render()}
function finish(title,text){$("dtitle").textContent=title;$("dtext").textContent=text;$("done").hidden=false}
$("pclose").onclick=()=>{$("picker").hidden=true};
$("lock").onclick=()=>{const body={};for(const t of touched)body[t]=crews[t]||{};
 fetch("/lockin?t="+TOKEN,{method:"POST",body:JSON.stringify(body)}).then(r=>{if(!r.ok)throw 0;
  finish("Locked in","Back to the game: your crews play from the next game. You can close this tab.")})
 .catch(()=>finish("Couldn't save","The app didn't answer. Is it still open?"))};
$("cancel").onclick=()=>{fetch("/close?t="+TOKEN,{method:"POST"}).catch(()=>{});
 finish("Closed","Nothing was changed. You can close this tab.")};
fetch("/data?t="+TOKEN).then(r=>r.json()).then(d=>{D=d;NAMES=d.names||{};const all=d.crews||{};
 D.teams=(d.teams||[]).slice().sort((a,b)=>name(a).localeCompare(name(b)));
 for(const k of Object.keys(all))if(!k.startsWith("PRO_"))crews[k]=all[k];
 cur=D.teams[0]||null;$("sub").textContent="Default crews for every team · lineups: "+d.week;render()}).catch(()=>{});
</script></body></html>
)PAGE";

} // namespace

// Fills a fresh copy of the template, the token first and the photo address second. Both markers
// must be present in the template: a failed find gives npos, and replace then throws
// std::out_of_range. Each find takes the first match only, so a marker written a second time would
// stay in the page as it is. The token must be plain hex digits, because it goes between the
// script's quotes without any escaping.
std::string page_text(const std::string& token) {
    std::string text = page_template;
    // The 7 is the length of the marker, percent signs included, and has to change with its name.
    // The quotes around it in the template stay, so a token "ab12" gives the script TOKEN="ab12",
    // which it then adds to its data, lock-in and close requests.
    text.replace(text.find("%TOKEN%"), 7, token);
    // The server is looked up only when headshots are allowed. Not allowed and no server set both
    // end as an empty string, so the rest of the function has one case to handle.
    const std::string server = headshots_allowed() ? crew::headshot_server() : std::string();
    // The literal "{id}" is passed where a player's id would go, so one address serves for all
    // players. The script puts the real id in its place: for the id 1234, each "{id}" in the
    // address becomes 1234. That is done only for ids made of digits; other ids, and all ids when
    // the address is empty, are fetched from this server's "/p/" route.
    const std::string face = server.empty() ? std::string() : crew::headshot_address(server, "{id}");
    // As a script string: the address comes from a settings file.
    // As a script string that cannot end the script: the address comes
    // from a settings file.
    std::string quoted = nlohmann::json(face).dump();
    // JSON quoting escapes quotes and backslashes but leaves "<" alone, and an HTML parser ends a
    // script at its closing tag even inside a string. Each "<" is therefore written as its
    // JavaScript escape, which the script reads back as the same character, so the address itself
    // does not change. The search goes on from the same index: the escape holds no "<", so every
    // pass leaves one fewer and the loop ends.
    for (size_t at = quoted.find('<'); at != std::string::npos; at = quoted.find('<', at))
        quoted.replace(at, 1, "\\u003c");
    // This marker is matched with its quotes, eight characters in all, because the JSON text
    // brings its own pair; matching the name alone would leave the quotes doubled. An empty
    // address becomes FACE="", which the script takes as false and so turns to the "/p/" route.
    text.replace(text.find("\"%FACE%\""), 8, quoted);
    return text;
}

} // namespace quarn::roster_room
